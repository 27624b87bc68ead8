#pragma once
// WeaponHandler: the weapon slots on the player object: the ordered list of carried weapons,
// their preparation at level start, the first take-out, switching on request with a put-away
// and a take-out, and the hand-over of weapons added by pickups.
//
// Exactly one weapon is current: the one registered with gc_AmmoManager (`_currentWeapon`).
// Every other weapon object is inactive ("parked"), which also hides it from find-by-type.
//
// Lifecycle:
// - onCreate: launches AwakeCoroutine (at 0.1 s every entry is named, numbered, given its
//   ammunition and its pose, and parked) and declares the "weapon switches" run counter.
// - onStart: captures the original pose of every entry (before the first physics step: until
//   the weapons are parked their sway pulls them toward a zero rest position), then launches
//   Start() (at 0.2 s entry 0 is registered, and its take-out starts 0.5 s later).
// - onFrame: the switch requests of the player's input record and the scroll wheel.
// Every timed routine of a switch (the switch itself, the take-out and the put-away) runs on
// this component, so the put-away can deactivate its weapon at its end.
//
// Switch rules worth knowing:
// - A switch lasts from's equipDuration plus to's; the HUD and the counts change at its start.
// - Requests are blocked while gc_AmmoManager reports reloading, equipping or throwing. The
//   flag is shared: at 60 frames per second the 1 s put-away loop ends one frame after the 1 s
//   wait started the take-out (float loop timers sum 60 deltas to 0.9999997 s) and clears
//   isEquipping while the take-out still runs, so a held switch button starts the next switch
//   two frames into the take-out.
// - One switch per frame: next button, previous button, scroll up, scroll down; the first
//   request present wins. The launched put-away already reports equipping, and a second launch
//   in the same frame would switch again from the weapon just chosen and leave two weapons in
//   the hands.
// - Aim-off before a switch: TryEquipNext/Previous, EquipCurrentWeapon and UnequipCurrentWeapon
//   launch tweenIronSight(false) of the first active firearm (the one in the hands; parked
//   weapons are inactive and never found) on this handler.
// A weapon object waiting in the rig for a pickup should be inactive: an active weapon sways
// toward its zero rest position until the slots give it one, and OnWeaponAdded captures its
// original pose from wherever it is then.
// Bought upgrades: at 0.1 s, before each entry's ammunition, the WeaponUpgradesHelper on the
// same object (when there is one) writes the shop's stored values into every entry's weapon.
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "weapons/WeaponClassification.h"

namespace Corvane {

inline constexpr const char* kWeaponSwitchesCounter = "weapon switches";

class WeaponHandler : public platform::Component {
public:
    std::vector<WeaponClassification> Weapons;  // switching order; filled by the designer and pickups
    int currentWeapon_ID = 0;                   // put away by the last switch request
    int nextWeapon_ID = 0;                      // taken out by the last switch request
    float scrollWheelInput = 0.0f;

    // After a pickup appended an entry: re-initializes every entry (no ammunition, no upgrades)
    // and parks every weapon but the one in the hands, which stays where it is.
    void OnWeaponAdded();
    // Launches the switch routine.
    void EquipWeapon(int from_Weapon_ID, int to_Weapon_ID);
    // Switch to the neighbouring entry, wrapping around.
    void TryEquipNextWeapon();
    void TryEquipPreviousWeapon();
    // Put-away of entry `index` (throwables, inventory screen).
    void UnequipCurrentWeapon(int index);
    // Makes entry `index` current and takes it out (throwables, inventory screen).
    void EquipCurrentWeapon(int index);
    // Index of the first entry whose weapon object is `transform`; 0 when none is.
    int GetWeaponID(const platform::SceneObject* transform) const;

    // The level-start routines. Start() is also launched (on this component) by pickups and the
    // inventory screen to take out a single weapon.
    platform::Routine AwakeCoroutine();
    platform::Routine Start();
    platform::Routine EquipFirstWeapon(platform::Vec3 _weaponPos, platform::Vec3 _weaponRot);
    platform::Routine EquipWeaponCoroutine(int from_Weapon_ID, int to_Weapon_ID);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(WeaponHandler) {
        FIELD(Weapons);
        FIELD(currentWeapon_ID);
        FIELD(nextWeapon_ID);
        FIELD(scrollWheelInput, platform::kRuntime);
        OPERATION(OnWeaponAdded);
        OPERATION(TryEquipNextWeapon);
        OPERATION(TryEquipPreviousWeapon);
        OPERATION(UnequipCurrentWeapon);
        OPERATION(EquipCurrentWeapon);
    }

private:
    bool validIndex(int index) const { return index >= 0 && index < static_cast<int>(Weapons.size()); }
    // Launches a switch request from the weapon in the hands; `step` is +1 or -1.
    void TryEquipNeighbour(int step);
    void aimOff();
    void copyWeaponName(WeaponClassification& entry);
    void setWeaponIds(WeaponClassification& entry, int index);
    void applyPoseInUse(WeaponClassification& entry);
    void park(WeaponClassification& entry, bool applyParkedPose);
    void setRestPoses(WeaponClassification& entry);
    void takeOut(WeaponClassification& entry);
    void putAway(WeaponClassification& entry);
};

}  // namespace Corvane
