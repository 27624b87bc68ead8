/*
 * Finds a registered weapon by name with one linear search shared by the three lists; firearms and
 * melee weapons are answered with their scene object, throwables with the component itself.
 */
#include "persistence/SaveComponentsHelper.h"

namespace Corvane {

namespace {

// The field argument picks the string member of W to compare. Empty references are passed over, so
// a match further down the list is still found.
template <class W>
W* firstNamed(const std::vector<platform::Ref<W>>& list, std::string_view name, std::string W::*field) {
    for (const auto& ref : list)
        if (W* w = ref.get(); w && w->*field == name) return w;
    return nullptr;
}

}  // namespace

platform::SceneObject* SaveComponentsHelper::ReturnShooterWeapon(std::string_view WpnName) const {
    WeaponShooter* w = firstNamed(ShooterWeapons, WpnName, &WeaponShooter::WeaponName);
    return w ? &w->object() : nullptr;
}

platform::SceneObject* SaveComponentsHelper::ReturnMeleeWeapon(std::string_view WpnName) const {
    WeaponMelee* w = firstNamed(MeleeWeapons, WpnName, &WeaponMelee::WeaponName);
    return w ? &w->object() : nullptr;
}

WeaponThrowable* SaveComponentsHelper::ReturnThrowableWeapon(std::string_view WpnName) const {
    return firstNamed(ThrowableItems, WpnName, &WeaponThrowable::ItemName);
}

}  // namespace Corvane
