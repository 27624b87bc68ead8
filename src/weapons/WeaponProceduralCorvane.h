#pragma once
// WeaponProceduralCorvane: the procedural motion of a weapon object (bob, sway, equip and
// reload motions). Every weapon object carries one; its weaponType tells the weapon slots and
// the ammunition manager what kind of weapon the object is.
//
// Today it carries weaponType only; the player's death disables the first one among the
// player's children. Bob, sway, the equip and reload motions come with the procedural weapon
// motion; until then it moves nothing.
#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Corvane {

class WeaponProceduralCorvane : public platform::Component {
public:
    WeaponType weaponType = WeaponType::Shooter;

    PLATFORM_TYPE(WeaponProceduralCorvane) { FIELD(weaponType); }
};

}  // namespace Corvane
