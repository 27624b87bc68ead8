#pragma once
// WeaponUpgradesHelper: on the player object in a playable level, it writes the values the shop
// stored into the weapons of the player's slots, before any of them is first equipped.
//
// The weapon slots call UpgradeWeaponHandler from their preparation routine, once for each slot
// they prepare and before that slot's ammunition is set, so the magazine size it writes is the
// one SetAmmo hands out. Every value is read with the field's present value as its default, so a
// weapon the shop never touched keeps its designer values; damage and capacity are truncated
// toward zero.
//
// Stored keys: weapon name + the suffix of the attribute (upgradeKeySuffix below); the shop
// writes them, this reads them.
#include <string>
#include <string_view>

#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace Corvane {

class WeaponHandler;
class WeaponShooter;
class WeaponMelee;
struct WeaponClassification;

// The stored key's suffix of an attribute type ("_fireRate" with a lower-case f); empty for a
// value outside the enumeration, which stores and reads nothing.
std::string_view upgradeKeySuffix(WeaponUpgradesTypes type);

class WeaponUpgradesHelper : public platform::Component {
public:
    platform::Ref<WeaponHandler> _handler;  // the player's slots, found at each call

    void UpgradeWeaponHandler();
    void UpgradeShooterWeapon(const std::string& WeaponName, WeaponShooter& _shooter, WeaponClassification& _wc);
    void UpgradeMeleeWeapon(const std::string& WeaponName, WeaponMelee& _melee);

    PLATFORM_TYPE(WeaponUpgradesHelper) {
        // _handler is found at run time (the handler type lives apart from this header).
        OPERATION(UpgradeWeaponHandler);
    }
};

}  // namespace Corvane
