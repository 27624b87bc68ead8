/*
 * Reads the weapon kind from the object's motion component, then takes the slot index from the one
 * component that matches that kind. Every lookup that fails gives 0, so a result of 0 alone does
 * not prove that a weapon is held.
 */
#include "inventory/EquippedWeapon.h"

#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

int weaponIdOf(const platform::SceneObject* weapon) {
    if (!weapon) return 0;
    const auto* motion = weapon->getComponent<WeaponProceduralCorvane>();
    if (!motion) return 0;
    if (motion->weaponType == WeaponType::Shooter) {
        const auto* shooter = weapon->getComponent<WeaponShooter>();
        return shooter ? shooter->Weapon_ID : 0;
    }
    if (motion->weaponType == WeaponType::Melee) {
        const auto* melee = weapon->getComponent<WeaponMelee>();
        return melee ? melee->Weapon_ID : 0;
    }
    return 0;
}

int equippedWeaponId() {
    const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    return weaponIdOf(ammo ? ammo->_currentWeapon.get() : nullptr);
}

}  // namespace Corvane
