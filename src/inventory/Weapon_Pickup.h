#pragma once
// Weapon_Pickup: a weapon lying in the level. It names one of the hidden weapon objects under the
// player's weapon holder (WeaponObject) and grants it to a "Player"-tagged collider staying in
// its trigger, checked every physics step while neither a reload nor a switch runs:
// - a weapon not yet held gets a slot (a firearm with magazine capacity `Capacity`, reserve
//   `Ammo` and a full magazine) and an inventory button; the first weapon of an empty-handed
//   player is taken out 0.2 s later, a further one only with equipOnPickup;
// - a firearm already held gains `Ammo` in reserve (the HUD shows it at once when in the hands);
//   a weapon already held is switched to with equipOnPickup unless it is in the hands.
// Then the HUD shows "Picked " + the weapon object's name (+ " (+" + Ammo + ")" for a firearm)
// for 1 s, the sound plays, OnPickup fires and the pickup deactivates. Without a WeaponObject it
// logs "Please assign the weapon object" and stays.
//
// Lifecycle: onCreate finds "PickupMessagesContainer".
#include <string>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "weapons/WeaponHandler.h"

namespace Corvane {

class Weapon_Pickup : public platform::Component {
public:
    platform::AudioClipRef pickupSound;
    platform::Ref<platform::SceneObject> WeaponObject;  // the weapon in the player's rig it grants
    int Ammo = 100;                                     // reserve granted
    int Capacity = 20;                                  // magazine of a newly granted firearm
    bool equipOnPickup = false;
    platform::SpriteRef UIIcon;
    platform::Ref<platform::SceneObject> PickupTextPrefab;
    platform::Event OnPickup;

    // False when nothing was granted (no weapon object).
    bool AddItemtoWeaponHandler(WeaponHandler& _WeaponHandler);
    void AddShooterWeaponToHandler(WeaponHandler& handler);
    void AddMeleeWeaponToHandler(WeaponHandler& handler);
    void EquipGun(WeaponHandler& handler);
    void AddAmmo();
    void ShowPickupMessage();

    void onCreate() override;
    void onTriggerStay(platform::Collider& other) override;

    PLATFORM_TYPE(Weapon_Pickup) {
        FIELD(pickupSound);
        FIELD(WeaponObject);
        FIELD(Ammo);
        FIELD(Capacity);
        FIELD(equipOnPickup);
        FIELD(UIIcon);
        FIELD(PickupTextPrefab);
        FIELD(OnPickup);
        FIELD(PickupMessagesContainer, platform::kPrivate | platform::kRuntime);
    }

private:
    platform::Ref<platform::SceneObject> PickupMessagesContainer;
    bool used_ = false;  // granted in this physics step; deactivated at its end
    // Appends the weapon object's slot and prepares every slot.
    void addSlot(WeaponHandler& handler, WeaponType type);
    // A new weapon's icon, inventory button and take-out.
    void finishNewWeapon(WeaponHandler& handler, int weaponId, const std::string& weaponName);
};

}  // namespace Corvane
