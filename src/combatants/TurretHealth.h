#pragma once
// TurretHealth: a turret's health record, owned by the turret. What is here today: the health
// figure and onDamage lowering it; the attacker hand-over, bar and death come with the turrets.
#include <cstdint>

#include "platform/Reflection.h"

namespace platform {
class SceneObject;
}

namespace Corvane {

struct TurretHealth {
    std::int32_t Health = 100;

    // `target` is the attacker's object.
    void onDamage(int amt, platform::SceneObject* target) {
        (void)target;
        Health -= amt;
    }

    PLATFORM_TYPE(TurretHealth) { FIELD(Health); }
};

}  // namespace Corvane
