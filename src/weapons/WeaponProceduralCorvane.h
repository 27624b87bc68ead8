#pragma once
// WeaponProceduralCorvane: the procedural-motion component every weapon object carries. Its
// weaponType tells the weapon slots and the ammunition manager what kind of weapon the object
// is; the player's death disables the first one among the player's children. It moves nothing
// on its own.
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
