#pragma once
// MeleeAttackProperties: a melee weapon's damage range and its cooldown between swings. The
// cooldown (`attackDelay`) is replaced by the length of every clip played, so a weapon held on
// the fire input swings once per clip.
#include "platform/Reflection.h"

namespace Corvane {

struct MeleeAttackProperties {
    int maxDamage = 15;  // excluded from the damage draw
    int minDamage = 5;
    float attackDelay = 2.0f;  // replaced by the length of each clip played
    float attackTimer = 0.0f;
    bool canAttack = false;
    bool hasAttacked = false;  // the current swing has dealt its damage

    // Ready for the first swing.
    void Initialize();
    // The frame's readiness test: the open inventory screen holds the weapon (and pauses the
    // cooldown); otherwise the timer grows by `deltaTime` until it reaches `attackDelay` (it is
    // tested before it grows), which readies the next swing; equipping keeps it from attacking.
    void canWeAttack(bool inventoryInput, bool isEquipping, float deltaTime);

    PLATFORM_TYPE(MeleeAttackProperties) {
        FIELD(maxDamage);
        FIELD(minDamage);
        FIELD(attackDelay);
        FIELD(attackTimer, platform::kRuntime);
        FIELD(canAttack, platform::kRuntime);
        FIELD(hasAttacked, platform::kRuntime);
    }
};

}  // namespace Corvane
