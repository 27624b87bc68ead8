/*
 * Gives the player a weapon, or just its ammunition when a weapon of that name is already held.
 * onTriggerStay decides when a pickup may happen, and AddItemtoWeaponHandler branches by weapon
 * type. A new weapon goes through addSlot, then its ammunition setup if it is a shooter, then
 * finishNewWeapon for icon, inventory and equipping. That order matters, because the later steps
 * search the handler's list for the slot added first.
 */
#include "inventory/Weapon_Pickup.h"

#include <algorithm>

#include "hud/gc_PlayerDialoguesManager.h"
#include "inventory/EquippedWeapon.h"
#include "inventory/Inventory.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"
#include "world/PickupMessage.h"

namespace Corvane {

namespace {

// A weapon without the motion component counts as a shooter.
WeaponType typeOf(const platform::SceneObject& weapon) {
    const auto* motion = weapon.getComponent<WeaponProceduralCorvane>();
    return motion ? motion->weaponType : WeaponType::Shooter;
}

// Weapons are matched by name, not by id. An empty list gives false, so the first weapon takes the
// new-weapon path.
bool holds(const WeaponHandler& handler, const std::string& weaponName) {
    return std::any_of(handler.Weapons.begin(), handler.Weapons.end(),
                       [&](const WeaponClassification& slot) { return slot.WeaponName == weaponName; });
}

void showIconOnHud(const platform::SpriteRef& icon) {
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get())
        if (platform::Image* image = ammo->currentWeaponImage.get()) image->sprite = icon;
}

}  // namespace

void Weapon_Pickup::onCreate() { PickupMessagesContainer = world().find("PickupMessagesContainer"); }

// Runs on stay rather than on enter, so a player who walks in while reloading or equipping still
// gets the weapon once that ends, without having to step out and back in.
void Weapon_Pickup::onTriggerStay(platform::Collider& other) {
    if (used_) return;
    if (const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && (ammo->isReloading || ammo->isEquipping))
        return;
    if (!other.object().compareTag("Player")) return;
    // A handler below the touching object is preferred; the search through the world is only the
    // fallback.
    WeaponHandler* handler = other.object().getComponentInChildren<WeaponHandler>();
    if (!handler) handler = world().findObjectOfType<WeaponHandler>();
    // When nothing could be added the pickup stays active and unused, and the next stay call tries
    // again.
    if (!handler || !AddItemtoWeaponHandler(*handler)) return;
    ShowPickupMessage();
    if (pickupSound)
        if (auto* audio = world().findService<platform::Audio>())
            audio->playClipAtPoint(pickupSound, object().position());
    OnPickup.invoke();
    if (auto* stats = world().findService<platform::Stats>()) stats->add(kPickupsCounter);
    // Blocks further stay calls, which would otherwise add the ammunition again.
    used_ = true;
    object().setActive(false);
}

bool Weapon_Pickup::AddItemtoWeaponHandler(WeaponHandler& _WeaponHandler) {
    if (!WeaponObject) {
        world().log().info("Please assign the weapon object");
        return false;
    }
    if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.get();
        dialogues && dialogues->enableDialogues)
        dialogues->PlayDialogueClip(DialogueType::Pickup);
    if (typeOf(*WeaponObject) == WeaponType::Shooter)
        AddShooterWeaponToHandler(_WeaponHandler);
    else
        AddMeleeWeaponToHandler(_WeaponHandler);
    return true;
}

// The entry is in the list before OnWeaponAdded is called, so the handler can already find it
// there. WeaponName is not filled in here, although the callers' loops look the slot up by it.
void Weapon_Pickup::addSlot(WeaponHandler& handler, WeaponType type) {
    WeaponClassification entry;
    entry.WeaponObject = WeaponObject;
    entry.WeaponType = type;
    handler.Weapons.push_back(entry);
    handler.OnWeaponAdded();
}

void Weapon_Pickup::finishNewWeapon(WeaponHandler& handler, int weaponId, const std::string& weaponName) {
    for (WeaponClassification& slot : handler.Weapons) {
        if (slot.WeaponName != weaponName) continue;
        slot.UIIcon = UIIcon;
        showIconOnHud(slot.UIIcon);
    }
    if (Inventory* inventory = Inventory::Instance.get())
        inventory->AddInventorySlot_Weapons(weaponId, UIIcon, weaponName);
    // The new slot is already counted, so a size of 1 means the handler was empty before. The
    // routine is started on the handler, because the pickup itself is deactivated right after.
    if (handler.Weapons.size() == 1)
        handler.startRoutine(handler.Start());  // the first weapon is taken out whatever equipOnPickup says
    else if (equipOnPickup)
        EquipGun(handler);
}

void Weapon_Pickup::AddShooterWeaponToHandler(WeaponHandler& handler) {
    WeaponShooter* S = WeaponObject->getComponent<WeaponShooter>();
    if (!S) return;
    if (holds(handler, S->WeaponName)) {
        const int newId = S->Weapon_ID;
        const int currentId = equippedWeaponId();
        AddAmmo();
        // A held weapon that is already in hand only gains ammunition; equipping it again is
        // skipped.
        if (newId != currentId && equipOnPickup) EquipGun(handler);
        return;
    }
    addSlot(handler, WeaponType::Shooter);
    S->shooterProperties.ammoCapacity = Capacity;
    // Cleared before AddAmmo, which adds to the total: with Ammo at 30 a new weapon ends at
    // exactly 30, whatever the weapon object carried before.
    S->shooterProperties.totalAmmo = 0;
    S->shooterProperties.currentAmmo = 0;
    AddAmmo();
    for (WeaponClassification& slot : handler.Weapons) {
        if (slot.WeaponName != S->WeaponName) continue;
        slot.Capacity = Capacity;
        slot.Ammo = Ammo;
        slot.SetAmmo();  // an empty magazine is filled to capacity
    }
    finishNewWeapon(handler, S->Weapon_ID, S->WeaponName);
}

void Weapon_Pickup::AddMeleeWeaponToHandler(WeaponHandler& handler) {
    WeaponMelee* M = WeaponObject->getComponent<WeaponMelee>();
    if (!M) return;
    // A melee weapon has no ammunition to add, so picking up a held one can at most switch to it.
    if (holds(handler, M->WeaponName)) {
        if (M->Weapon_ID != equippedWeaponId() && equipOnPickup) EquipGun(handler);
        return;
    }
    addSlot(handler, WeaponType::Melee);
    finishNewWeapon(handler, M->Weapon_ID, M->WeaponName);
}

void Weapon_Pickup::AddAmmo() {
    WeaponShooter* S = WeaponObject ? WeaponObject->getComponent<WeaponShooter>() : nullptr;
    if (!S) return;
    S->shooterProperties.totalAmmo += Ammo;
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    // The manager keeps its own copy of the counts for the current weapon. They are refreshed only
    // if that is the weapon picked up, so another weapon's display is left alone. With 45 in
    // reserve and Ammo at 30, both totals become 75.
    if (!ammo || ammo->_currentWeapon != WeaponObject.get()) return;
    ammo->currentWeaponTotalAmmo = S->shooterProperties.totalAmmo;
    ammo->currentWeaponCurrentAmmo = S->shooterProperties.currentAmmo;
    ammo->SetAmmoUI();
}

void Weapon_Pickup::EquipGun(WeaponHandler& handler) {
    handler.EquipWeapon(equippedWeaponId(), weaponIdOf(WeaponObject.get()));
}

void Weapon_Pickup::ShowPickupMessage() {
    if (!WeaponObject) return;
    std::string text = "Picked " + WeaponObject->name();
    // Only shooters show an amount, and it is what this pickup adds, not the new total.
    if (typeOf(*WeaponObject) == WeaponType::Shooter) text += " (+" + std::to_string(Ammo) + ")";
    showPickupMessage(world(), PickupTextPrefab, PickupMessagesContainer, text);
}

}  // namespace Corvane
