#pragma once
// gc_AmmoManager: the scene's single ammunition and weapon-HUD manager, reached through
// Instance. It holds the weapon in the hands, its magazine and reserve counts, and the blocking
// flags that coordinate reloading, equipping and throwing.
//
// The weapon slots register the weapon in the hands with Initialize; the three flags are written
// by the reload and equip motions and by throws. Each frame (with a weapon in the hands, not
// equipping, the inventory screen closed and some reserve left) it reloads on the player's
// reload input (a firearm below capacity, not already reloading) and by itself when the hub
// reports Firing with an empty magazine (the hub then reads Reloading). A reload changes the
// counts at its start, plays the reload sound and starts the weapon's reload motion.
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

// The counts after a reload of a magazine holding `magazine` of `capacity` from `reserve`.
struct ReloadCounts {
    int magazine, reserve;
    bool operator==(const ReloadCounts&) const = default;
};
// A full magazine stays as it is; an empty one takes a capacity (or what is left); a partial one
// is topped up (or takes what is left); a count outside 0..capacity gives an empty magazine and
// leaves the reserve alone.
constexpr ReloadCounts reloadCounts(int magazine, int capacity, int reserve) {
    if (magazine == capacity) return {magazine, reserve};
    if (magazine == 0) return reserve >= capacity ? ReloadCounts{capacity, reserve - capacity} : ReloadCounts{reserve, 0};
    if (magazine < 0 || magazine > capacity) return {0, reserve};
    const int need = capacity - magazine;
    return reserve >= need ? ReloadCounts{capacity, reserve - need} : ReloadCounts{magazine + reserve, 0};
}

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
    // One round out of the magazine (none while the infinite-ammunition powerup is active);
    // returns the magazine count, 0 when it was already empty.
    int ReduceAmmo();
    // The reload arithmetic: returns the magazine count a reload gives and lowers the reserve.
    int GetCurrentAmmo();
    // Reloads the counts and returns the new magazine count.
    int ReloadAmmo();
    // Clears the reload input, then (unless equipping) the reload sound, the counts and the motion.
    void ReloadCurrentWeapon();

    // The player's view (WeaponInHands).
    bool reloading() const override { return isReloading; }
    bool equipping() const override { return isEquipping; }
    int magazine() const override { return currentWeaponCurrentAmmo; }
    platform::SceneObject* weaponInHands() const override { return _currentWeapon.get(); }
    void letGoOfWeapon() override { _currentWeapon.reset(); }
    void stopWeaponsOf(platform::SceneObject& player) override;

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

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

private:
    void reloadSteps();
    void setReserve(int reserve);
};

}  // namespace Corvane
