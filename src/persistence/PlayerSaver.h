#pragma once
// PlayerSaver: on the player object (with CorvaneFPSController, WeaponHandler and, optionally,
// ThrowablesHandler). Writes the player's state as one record into the preferences store under
// a slot key, and restores it when the player object is enabled.
//
// The record is the compact JSON text of this component: its five public fields, in this order
// (adding, removing or reordering one changes the save format); the private ones are never
// written. Weapon and throwable entries are written as their records are.
//
// Saving (SavePlayerData): the live state is copied into the fields (GetPlayerData: firearm
// totals into Ammo and CurrentAmmo, zero original poses for firearms; the zeros go only into
// this copy, never back into the weapon slots, whose original poses are captured once); then
// the record, "LastSavedKey" and <slot>_LoadedScene are stored and flushed in one transaction.
//
// Restoring (onEnable, so before any first-frame step of the player's other components):
// "LastSavedKey" names the slot (SlotKey keeps it, so a later save writes it back); no key or
// no record there starts fresh. A record that does not read (malformed text, wrong types) is
// logged and the level starts fresh; the other slots are not touched. A read record moves the
// player, replaces the weapon slots and throwables with the saved ones re-bound by name through
// the scene's SaveComponentsHelper (entries whose name is not registered are skipped with a
// warning), restores health and arms the resume events.
//
// Re-binding by name, because a stored reference may name nothing in a later run: a saved
// weapon's UIIcon comes from the designer's slot whose weapon has that name (the stored icon
// stays when there is none); a saved throwable's _ThrowableItem and _ItemIcon come from the
// designer's entry with the same ItemName. An entry without a thrown template is skipped.
//
// Lifecycle: onCreate declares the "saves" and "loads" run counters; onEnable restores.
//
// Resume events: the first SaveTrigger volume the player enters after a restore replays its
// resume events (its predecessors' first), once.
#include <string>
#include <vector>

#include "persistence/SaveComponentsHelper.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "weapons/WeaponClassification.h"
#include "world/Throwables.h"

namespace Corvane {

class PlayerSaver : public platform::Component {
public:
    std::string SlotKey;  // "LastSavedKey" as read when enabled ("" when there was none)
    int PlayerCurrentHealth = 0;
    platform::Vec3 PlayerPosition;
    std::vector<WeaponClassification> PlayerWeapons;
    std::vector<Throwables> PlayerThrowables;

    // Gathers the live state and stores it under _sKey; logs "Data Saved with key : <key>".
    void SavePlayerData(std::string _sKey);
    // Copies the live state into the fields (nothing is stored).
    void GetPlayerData();
    // Reads the record under SlotKey and applies it; false when it does not read.
    bool SetPlayerData();
    void RetrieveWeaponsFromHelper();
    void RetrieveThrowablesFromHelper();

    bool resumePending() const { return InvokeOnResumeEvent; }

    void onCreate() override;
    void onEnable() override;
    void onTriggerEnter(platform::Collider& other) override;

    PLATFORM_TYPE(PlayerSaver) {
        FIELD(SlotKey);
        FIELD(PlayerCurrentHealth);
        FIELD(PlayerPosition);
        FIELD(PlayerWeapons);
        FIELD(PlayerThrowables);
        FIELD(InvokeOnResumeEvent, platform::kRuntime);
        FIELD(_saveComponentsHelper, platform::kRuntime);
    }

private:
    bool InvokeOnResumeEvent = false;
    platform::Ref<SaveComponentsHelper> _saveComponentsHelper;
    // The designer's lists as the scene built them, kept for re-binding by name.
    std::vector<WeaponClassification> designerWeapons_;
    std::vector<Throwables> designerThrowables_;
};

}  // namespace Corvane
