#pragma once
// gc_AmmoManager: the scene's single ammunition and weapon-HUD manager, reached through
// Instance. It holds the weapon in the hands, its magazine and reserve counts, and the blocking
// flags that coordinate reloading, equipping and throwing.
//
// What is here today: the HUD look-up, Initialize (the weapon slots register the weapon in the
// hands with it), SetAmmoUI, and the three flags (written by the reload and equip motions and
// by throws). ReduceAmmo, ReloadAmmo, GetCurrentAmmo, ReloadCurrentWeapon and the reload
// decisions of the frame step come with the firing cycle.
//
// The counts of the weapon in the hands live twice: here and in that firearm's Shoot record,
// which `currentWeaponShooterProperties` points at (the record itself, not a copy).
//
// It is also the player's face of the weapons (WeaponInHands): the awareness sensor and the
// death sequence reach it as WeaponInHands::Current.
//
// Lifecycle: onCreate registers Instance and Current (the last one created is the scene's) and
// finds the HUD objects "CurrentWeaponImage", "currentWeaponCurrentAmmoText",
// "currentWeaponTotalAmmoText" and "WeaponHUD" by name (a missing one stays none and is
// skipped); onDestroy clears both.
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "player/WeaponInHands.h"
#include "weapons/Shoot.h"

namespace Corvane {

class gc_AmmoManager : public WeaponInHands {
public:
    platform::MemberRef<Shoot> currentWeaponShooterProperties;  // the firearm in the hands; not declared
    platform::Ref<platform::Image> currentWeaponImage;
    platform::Ref<platform::Text> currentWeaponCurrentAmmoText;
    platform::Ref<platform::Text> currentWeaponTotalAmmoText;
    platform::Ref<platform::CanvasGroup> WeaponHUD;
    platform::Ref<platform::SceneObject> _currentWeapon;  // firearm or melee; none when unarmed
    int currentWeaponCurrentAmmo = 0;                     // magazine count of the weapon in the hands
    int currentWeaponCapacity = 0;
    int currentWeaponTotalAmmo = 0;  // reserve
    static inline platform::SceneInstance<gc_AmmoManager> Instance;
    bool isReloading = false;  // a reload motion is running
    bool isEquipping = false;  // a put-away or take-out motion is running
    bool isThrowing = false;   // a throw is running

    // Makes `currentWeapon` the weapon in the hands and shows it on the HUD: its icon, and for a
    // firearm its counts (texts opaque); a melee weapon hides the count texts.
    void Initialize(platform::Ref<platform::SceneObject> currentWeapon, platform::SpriteRef UIIcon);
    // The count texts show the magazine and reserve counts as plain decimals.
    void SetAmmoUI();

    // The player's view (WeaponInHands).
    bool reloading() const override { return isReloading; }
    bool equipping() const override { return isEquipping; }
    int magazine() const override { return currentWeaponCurrentAmmo; }
    platform::SceneObject* weaponInHands() const override { return _currentWeapon.get(); }
    void letGoOfWeapon() override { _currentWeapon.reset(); }
    void stopWeaponsOf(platform::SceneObject& player) override;

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(gc_AmmoManager) {
        FIELD(currentWeaponImage, platform::kRuntime);
        FIELD(currentWeaponCurrentAmmoText, platform::kRuntime);
        FIELD(currentWeaponTotalAmmoText, platform::kRuntime);
        FIELD(WeaponHUD, platform::kRuntime);
        FIELD(_currentWeapon);
        FIELD(currentWeaponCurrentAmmo);
        FIELD(currentWeaponCapacity);
        FIELD(currentWeaponTotalAmmo);
        FIELD(isReloading, platform::kRuntime);
        FIELD(isEquipping, platform::kRuntime);
        FIELD(isThrowing, platform::kRuntime);
    }
};

}  // namespace Corvane
