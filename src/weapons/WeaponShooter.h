#pragma once
// WeaponShooter: the firearm component on a weapon object: the weapon's identity and its state.
// The weapon slots and the saved record read them; the player's death disables the first
// firearm among the player's children. weaponState changes only when code sets it.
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
