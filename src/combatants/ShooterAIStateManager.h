#pragma once
// ShooterAIStateManager: a combatant's brain, on its root object (tagged "ShooterAI"). What is
// here today: the health record every damage source calls; the states, senses, movement and
// weapon come with the combatant behaviour.
#include "combatants/ShooterAIHealth.h"
#include "platform/Reflection.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class ShooterAIStateManager : public ShooterAIHitTarget {
public:
    ShooterAIHealth Health;

    void takeHitDamage(int amount) override { Health.onDamage(amount); }

    PLATFORM_TYPE(ShooterAIStateManager) { FIELD(Health); }
};

}  // namespace Corvane
