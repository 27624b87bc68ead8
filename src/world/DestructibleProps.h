#pragma once
// DestructibleProps: a breakable prop on the prop's root object (tagged "Destructible"). What is
// here today: the health figure and OnDamage lowering it; breaking, the explosion reaction,
// fading and loot come with the props.
#include <cstdint>

#include "platform/Reflection.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class DestructibleProps : public DestructibleHitTarget {
public:
    std::int32_t Health = 100;  // remaining health

    void OnDamage(int amount) { Health -= amount; }
    void takeHitDamage(int amount) override { OnDamage(amount); }

    PLATFORM_TYPE(DestructibleProps) { FIELD(Health); }
};

}  // namespace Corvane
