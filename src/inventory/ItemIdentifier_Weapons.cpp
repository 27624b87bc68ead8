/*
 * Turns a click on a weapon button into a holster, equip or switch request to the weapon handler,
 * chosen by comparing the button's Weapon_ID with the slot index of the current weapon.
 */
#include "inventory/ItemIdentifier_Weapons.h"

#include "inventory/EquippedWeapon.h"
#include "inventory/ItemButton.h"
#include "platform/World.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

void ItemIdentifier_Weapons::SetUI(const platform::SpriteRef& UIIcon) {
    if (platform::Image* icon = Icon.get()) icon->sprite = UIIcon;
}

void ItemIdentifier_Weapons::onStart() { _WeaponHandler = world().findObjectOfType<WeaponHandler>(); }

void ItemIdentifier_Weapons::onFrame() {
    const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    // Without an ammunition manager nothing counts as busy and the button stays enabled.
    const bool busy = ammo && (ammo->isReloading || ammo->isEquipping || ammo->isThrowing);
    setItemButtonEnabled(object(), !busy);
}

void ItemIdentifier_Weapons::OnItemSelect() {
    WeaponHandler* handler = _WeaponHandler.get();
    if (!handler) handler = world().findObjectOfType<WeaponHandler>();
    if (!handler) return;
    const int id = equippedWeaponId();
    // Tested first because the next branch matches the same ID. It relies on the ammunition
    // manager still naming the holstered weapon as current.
    if (_isHolestered && id == Weapon_ID) {
        handler->EquipCurrentWeapon(id);
        _isHolestered = false;
    } else if (id == Weapon_ID) {
        handler->UnequipCurrentWeapon(id);
        _isHolestered = true;
        if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get())
            if (platform::CanvasGroup* hud = ammo->WeaponHUD.get()) hud->setAlpha(0.0f);
    } else if (handler->Weapons.size() >= 2) {
        // With weapon 1 current and two held, a click on the button of weapon 0 calls
        // EquipWeapon(1, 0).
        handler->EquipWeapon(id, Weapon_ID);
    } else if (handler->Weapons.size() == 1) {
        handler->startRoutine(handler->Start());
    }
}

}  // namespace Corvane
