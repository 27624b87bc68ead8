#pragma once
// WeaponShooter: the firearm component on a weapon object.
//
// Today it carries the weapon's identity and state, which the player's death (it disables the
// first firearm among the player's children), the weapon slots and the saved record read. The
// firing cycle (Shoot, ShootWeapon, the ray and projectile shots, recoil, the per-step timer)
// comes with the firing cycle; until then a WeaponShooter fires nothing and never changes
// weaponState on its own.
#include <string>

#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Corvane {

class WeaponShooter : public platform::Component {
public:
    std::string WeaponName = "Weapon 1";  // the weapon's identity (pickups, preference keys)
    WeaponState weaponState = WeaponState::Idle;
    Corvane::ShootingType ShootingType = Corvane::ShootingType::Raycast;
    int Weapon_ID = 0;  // index in the weapon slots, set by the slots

    PLATFORM_TYPE(WeaponShooter) {
        FIELD(WeaponName);
        FIELD(weaponState);
        FIELD(ShootingType);
        FIELD(Weapon_ID);
    }
};

}  // namespace Corvane
