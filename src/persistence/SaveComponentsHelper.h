#pragma once
// SaveComponentsHelper: the register of every weapon a saved game may name, one per playable
// scene. The designer lists the weapons under the player; a loaded record finds its weapon again
// by name here (exact, case-sensitive comparison; the first match wins).
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"
#include "world/WeaponThrowable.h"

namespace Corvane {

class SaveComponentsHelper : public platform::Component {
public:
    std::vector<platform::Ref<WeaponShooter>> ShooterWeapons;
    std::vector<platform::Ref<WeaponMelee>> MeleeWeapons;
    std::vector<platform::Ref<WeaponThrowable>> ThrowableItems;

    // The object of the first firearm named WpnName, else none.
    platform::SceneObject* ReturnShooterWeapon(std::string_view WpnName) const;
    // The object of the first melee weapon named WpnName, else none.
    platform::SceneObject* ReturnMeleeWeapon(std::string_view WpnName) const;
    // The first throwing arm whose ItemName is WpnName, else none.
    WeaponThrowable* ReturnThrowableWeapon(std::string_view WpnName) const;

    PLATFORM_TYPE(SaveComponentsHelper) {
        FIELD(ShooterWeapons);
        FIELD(MeleeWeapons);
        FIELD(ThrowableItems);
    }
};

}  // namespace Corvane
