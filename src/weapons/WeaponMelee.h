#pragma once
// WeaponMelee: the melee weapon component on a weapon object (knife, bat).
//
// What is here today: the weapon's identity and slot index (set by the weapon slots), its attack
// record (`canAttack` is read by the animated weapon bob, which leaves the clip player alone
// while it is false) and its recoil record (the slots set its rest rotation at every take-out).
// The attack itself (Attack, PrepareForAttack, ApplyDamage, the target search, the clips, the
// hit effects and the start routine that makes the weapon ready) comes with the melee weapons;
// until then a melee weapon never attacks and `canAttack` stays false.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "weapons/RecoilSpring.h"

namespace Corvane {

struct MeleeAttackProperties {
    int maxDamage = 15;  // excluded from the damage draw
    int minDamage = 5;
    float attackDelay = 2.0f;  // replaced by the length of each clip played
    float attackTimer = 0.0f;
    bool canAttack = false;
    bool hasAttacked = false;  // the current swing has dealt its damage

    PLATFORM_TYPE(MeleeAttackProperties) {
        FIELD(maxDamage);
        FIELD(minDamage);
        FIELD(attackDelay);
        FIELD(attackTimer, platform::kRuntime);
        FIELD(canAttack, platform::kRuntime);
        FIELD(hasAttacked, platform::kRuntime);
    }
};

class WeaponMelee : public platform::Component {
public:
    std::string WeaponName;
    int Weapon_ID = 0;  // index in the weapon slots, set by the slots
    MeleeAttackProperties _MeleeAttack;
    RecoilSpring recoilProperties;

    PLATFORM_TYPE(WeaponMelee) {
        FIELD(WeaponName);
        FIELD(Weapon_ID);
        FIELD(_MeleeAttack);
        FIELD(recoilProperties);
    }
};

}  // namespace Corvane
