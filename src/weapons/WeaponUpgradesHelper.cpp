/*
 * Copies stored upgrade values into the weapons held by the handler's slots. The handler on this
 * object is looked up, its slots are walked, and a weapon goes to the firearm or the melee routine
 * according to the component it carries. Both routines build their keys from the slot's weapon
 * name, not from the component's own. With unchanged preferences a repeated call gives the same
 * result, and without a preferences service nothing changes.
 */
#include "weapons/WeaponUpgradesHelper.h"

#include <cmath>

#include "platform/World.h"
#include "platform/store/Preferences.h"
#include "weapons/WeaponClassification.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

std::string_view upgradeKeySuffix(WeaponUpgradesTypes type) {
    switch (type) {
        case WeaponUpgradesTypes::ShootRange: return "_ShootRange";
        case WeaponUpgradesTypes::FireRate: return "_fireRate";
        case WeaponUpgradesTypes::HearRange: return "_HearRange";
        case WeaponUpgradesTypes::Damage: return "_Damage";
        case WeaponUpgradesTypes::MeleeAttackDistance: return "_AttackDistance";
        case WeaponUpgradesTypes::AmmoCapacity: return "_AmmoCapacity";
    }
    return {};
}

namespace {

// "Weapon 1" with FireRate gives "Weapon 1_fireRate"; renaming a slot's weapon therefore detaches
// it from its stored values.
std::string keyOf(const std::string& weapon, WeaponUpgradesTypes type) {
    return weapon + std::string(upgradeKeySuffix(type));
}

// The stored float, or the field's present value when the key is absent.
float stored(const platform::Preferences& prefs, const std::string& weapon, WeaponUpgradesTypes type, float present) {
    return prefs.getFloat(keyOf(weapon, type), present);
}

// A stored 34.9 becomes 34. With no stored value the present count passes through a float, which
// is exact up to 16777216.
int storedWhole(const platform::Preferences& prefs, const std::string& weapon, WeaponUpgradesTypes type, int present) {
    return static_cast<int>(std::trunc(stored(prefs, weapon, type, static_cast<float>(present))));
}

}  // namespace

void WeaponUpgradesHelper::UpgradeWeaponHandler() {
    _handler = object().getComponent<WeaponHandler>();
    if (!_handler) return;
    for (WeaponClassification& slot : _handler->Weapons) {
        platform::SceneObject* weapon = slot.WeaponObject.get();
        if (!weapon) continue;
        // The firearm test comes first, so a weapon carrying both components is upgraded as a
        // firearm only.
        if (auto* shooter = weapon->getComponent<WeaponShooter>())
            UpgradeShooterWeapon(slot.WeaponName, *shooter, slot);
        else if (auto* melee = weapon->getComponent<WeaponMelee>())
            UpgradeMeleeWeapon(slot.WeaponName, *melee);
    }
}

void WeaponUpgradesHelper::UpgradeShooterWeapon(const std::string& WeaponName, WeaponShooter& _shooter,
                                                WeaponClassification& _wc) {
    const auto* prefs = world().findService<platform::Preferences>();
    if (!prefs) return;
    using T = WeaponUpgradesTypes;
    Shoot& shot = _shooter.shooterProperties;
    shot.ShootRange = stored(*prefs, WeaponName, T::ShootRange, shot.ShootRange);
    shot.fireRate = stored(*prefs, WeaponName, T::FireRate, shot.fireRate);
    shot.HearRange = stored(*prefs, WeaponName, T::HearRange, shot.HearRange);
    BulletHits& hits = _shooter.bulletHitProperties;
    // Both bounds read the one Damage key: a stored 40 makes minimum and maximum 40, while an
    // absent key leaves them their own separate values.
    hits.minDamage = storedWhole(*prefs, WeaponName, T::Damage, hits.minDamage);
    hits.maxDamage = storedWhole(*prefs, WeaponName, T::Damage, hits.maxDamage);
    // The magazine size goes to the slot, not to the firearm's own Shoot record.
    _wc.Capacity = storedWhole(*prefs, WeaponName, T::AmmoCapacity, _wc.Capacity);
}

void WeaponUpgradesHelper::UpgradeMeleeWeapon(const std::string& WeaponName, WeaponMelee& _melee) {
    const auto* prefs = world().findService<platform::Preferences>();
    if (!prefs) return;
    using T = WeaponUpgradesTypes;
    _melee._MeleeAttackRange.AttackDistance =
        stored(*prefs, WeaponName, T::MeleeAttackDistance, _melee._MeleeAttackRange.AttackDistance);
    MeleeAttackProperties& attack = _melee._MeleeAttack;
    attack.maxDamage = storedWhole(*prefs, WeaponName, T::Damage, attack.maxDamage);
    attack.minDamage = storedWhole(*prefs, WeaponName, T::Damage, attack.minDamage);
}

}  // namespace Corvane
