// The saved record, byte for byte, and what a save writes to the store.
#include <gtest/gtest.h>

#include <string>

#include "SaveLevel.h"
#include "SaveTempDir.h"
#include "persistence/SaveKeys.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponShooter.h"

using namespace savetests;

namespace {

// Written by hand from the record's layout: five members; per weapon the 14 public members of
// the slot, firearms with their totals and zero original position and rotation; per throwable
// its 7 members; references by identity, floats in their shortest form.
const char* const kGolden =
    R"({"SlotKey":"","PlayerCurrentHealth":87,"PlayerPosition":{"x":1.5,"y":0.25,"z":-2},)"
    R"("PlayerWeapons":[)"
    R"({"WeaponObject":{"object":"Player/Main Camera/Weapon Camera/Pistol"},"WeaponType":0,"Ammo":48,)"
    R"("Capacity":12,"CurrentAmmo":7,"WeaponName":"Pistol","UIIcon":{"asset":"Sprite","name":"Pistol Icon"},)"
    R"("Weapon_ID":0,"WeaponPosition":{"x":0.2,"y":-0.2,"z":0.4},"WeaponRotation":{"x":0,"y":0,"z":0},)"
    R"("WeaponScale":{"x":1,"y":1,"z":1},"originalWeaponPosition":{"x":0,"y":0,"z":0},)"
    R"("originalWeaponRotation":{"x":0,"y":0,"z":0},"originalWeaponScale":{"x":1,"y":1,"z":1}},)"
    R"({"WeaponObject":{"object":"Player/Main Camera/Weapon Camera/Rifle"},"WeaponType":0,"Ammo":120,)"
    R"("Capacity":30,"CurrentAmmo":30,"WeaponName":"Rifle","UIIcon":{"asset":"Sprite","name":"Rifle Icon"},)"
    R"("Weapon_ID":1,"WeaponPosition":{"x":0.25,"y":-0.25,"z":0.5},"WeaponRotation":{"x":0,"y":5,"z":0},)"
    R"("WeaponScale":{"x":1,"y":1,"z":1},"originalWeaponPosition":{"x":0,"y":0,"z":0},)"
    R"("originalWeaponRotation":{"x":0,"y":0,"z":0},"originalWeaponScale":{"x":1,"y":1,"z":1}},)"
    R"({"WeaponObject":{"object":"Player/Main Camera/Weapon Camera/Knife"},"WeaponType":1,"Ammo":100,)"
    R"("Capacity":15,"CurrentAmmo":0,"WeaponName":"Knife","UIIcon":{"asset":"Sprite","name":"Knife Icon"},)"
    R"("Weapon_ID":2,"WeaponPosition":{"x":0.3,"y":-0.3,"z":0.35},"WeaponRotation":{"x":10,"y":0,"z":0},)"
    R"("WeaponScale":{"x":1,"y":1,"z":1},"originalWeaponPosition":{"x":0.3,"y":-0.3,"z":0.35},)"
    R"("originalWeaponRotation":{"x":10,"y":0,"z":0},"originalWeaponScale":{"x":1,"y":1,"z":1}}],)"
    R"("PlayerThrowables":[{"ItemName":"Grenade",)"
    R"("Throwable":{"object":"Player/Main Camera/Weapon Camera/Grenade Arm","component":"WeaponThrowable"},)"
    R"("_ThrowableItem":{"template":"Grenade","component":"ThrowableItem"},"_ThrowForce":25,"_ItemQuantity":3,)"
    R"("_ItemIcon":{"asset":"Sprite","name":"Grenade Icon"},"AddToInventory":true}]})";

// Gives the live slots and firearms of a freshly built level the values of the golden record.
void designGoldenState(SaveLevel& level) {
    struct Pose {
        const char* name;
        Vec3 position, rotation;
        int total, magazine, capacity;
    };
    // The last three numbers are total, magazine and capacity. The Knife's zeros for the first two
    // are not applied, as it has no shooter; its Ammo of 100 in the golden record comes from the
    // slot itself.
    const Pose poses[] = {{"Pistol", {0.2f, -0.2f, 0.4f}, {0, 0, 0}, 48, 7, 12},
                          {"Rifle", {0.25f, -0.25f, 0.5f}, {0, 5, 0}, 120, 30, 30},
                          {"Knife", {0.3f, -0.3f, 0.35f}, {10, 0, 0}, 0, 0, 15}};
    auto& weapons = level.slots.handler->Weapons;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        WeaponClassification& w = weapons[i];
        w.WeaponName = poses[i].name;
        w.Weapon_ID = static_cast<int>(i);
        w.Capacity = poses[i].capacity;
        // Both fields get the same value, which makes the zeroing visible: in the record the
        // Pistol keeps 0.2, -0.2, 0.4 as its position but has 0, 0, 0 as its original position,
        // while the Knife keeps both.
        w.WeaponPosition = w.originalWeaponPosition = poses[i].position;
        w.WeaponRotation = w.originalWeaponRotation = poses[i].rotation;
        w.WeaponScale = w.originalWeaponScale = Vec3{1, 1, 1};
        if (auto* s = level.slots.shooter(i)) {
            s->shooterProperties.totalAmmo = poses[i].total;
            s->shooterProperties.currentAmmo = poses[i].magazine;
        }
    }
    // The tests that call this save without running a frame in between, so no movement alters the
    // position and y is written as exactly 0.25.
    level.player->setPosition({1.5f, 0.25f, -2.0f});
    level.display->currentHealth = 87;
}

TEST(SaveRecord, IsTheHandWrittenRecordByteForByteAlsoInTheReopenedStoreFile) {
    SaveTempDir tmp("golden");
    {
        SaveLevel level(SaveLevelOptions().store(tmp.store()));
        designGoldenState(level);
        level.saver->SavePlayerData("Slot1");
        EXPECT_EQ(level.prefs().getString("Slot1"), kGolden);
        EXPECT_TRUE(level.rt.log().contains("Data Saved with key : Slot1"));
    }
    // The level has gone out of scope, so this second Preferences sees only what reached the file.
    // The test calls no flush of its own; the save or the end of the level must have written it.
    Preferences reopened;
    ASSERT_TRUE(StoreHost::openFile(reopened, tmp.store()));
    EXPECT_EQ(reopened.getString("Slot1"), kGolden);
    EXPECT_EQ(reopened.getString("LastSavedKey"), "Slot1");
    EXPECT_EQ(reopened.getString("Slot1_LoadedScene"), "Level 1");
}

TEST(SaveRecord, SavingWritesTheRecordTheResumeKeyAndTheSceneAndLeavesTheLiveSlotsAlone) {
    SaveLevel level;
    designGoldenState(level);
    const std::size_t before = level.prefs().size();
    level.saver->SavePlayerData("Slot1");
    // Exactly three keys are new: Slot1, LastSavedKey and Slot1_LoadedScene. The progress message
    // is not among them; that one is written when a slot button is clicked.
    EXPECT_EQ(level.prefs().size(), before + 3);
    EXPECT_TRUE(level.prefs().hasKey("Slot1"));
    EXPECT_EQ(level.prefs().getString("LastSavedKey"), "Slot1");
    EXPECT_EQ(level.prefs().getString("Slot1_LoadedScene"), "Level 1");
    // The zeros go into the written copy only.
    const auto& live = level.slots.handler->Weapons;
    EXPECT_EQ(live[0].originalWeaponPosition, (Vec3{0.2f, -0.2f, 0.4f}));
    EXPECT_EQ(live[1].originalWeaponRotation, (Vec3{0, 5, 0}));
    // Private state is never part of the record.
    const std::string text = level.prefs().getString("Slot1");
    // The word null is in the list because every reference in this state resolves, so a null in
    // the text would mean that one was lost.
    for (const char* member : {"InvokeOnResumeEvent", "_saveComponentsHelper", "hasSetPositions", "null"})
        EXPECT_EQ(text.find(member), std::string::npos) << member;
}

// SlotKey is taken from LastSavedKey when the saver is enabled, so it lags behind the saves: the
// record written to Slot3 below names Slot2, the slot this level was resumed from.
TEST(SaveRecord, SlotKeyIsTheResumeKeyReadAtEnableNotTheSlotWritten) {
    SaveLevel level;
    level.untilArmed();
    level.saver->SavePlayerData("Slot2");
    // The save has already moved LastSavedKey to Slot2, yet the saver still holds the value it
    // read when it was enabled.
    EXPECT_EQ(level.saver->SlotKey, "");  // a fresh start writes ""
    EXPECT_NE(level.prefs().getString("Slot2").find(R"("SlotKey":"")"), std::string::npos);

    level.prefs().setString("LastSavedKey", "Slot2");
    level.rt.loadScene("Level 1");
    level.frames(1);
    EXPECT_EQ(level.saver->SlotKey, "Slot2");
    level.saver->SavePlayerData("Slot3");
    EXPECT_NE(level.prefs().getString("Slot3").find(R"("SlotKey":"Slot2")"), std::string::npos);
}

TEST(SaveRecord, HealthComesFromTheHealthHudAndFirearmsCarryTheirTotals) {
    SaveLevel level;
    level.untilArmed();
    level.display->currentHealth = 42;
    // No frame runs between these assignments and the save, so 42 and 99 stay different, and the
    // 42 found below can only come from the HUD.
    level.controller->Health.currentHealth = 99;  // not the figure saved
    level.slots.shooter(1)->shooterProperties.totalAmmo = 77;
    level.slots.shooter(1)->shooterProperties.currentAmmo = 5;
    level.saver->SavePlayerData("Slot1");
    EXPECT_EQ(level.saver->PlayerCurrentHealth, 42);
    const auto& saved = level.saver->PlayerWeapons;
    // saver->PlayerWeapons is the copy gathered by the last save. The assertion ends the test
    // before the indexing below if an entry is missing.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1].Ammo, 77);
    EXPECT_EQ(saved[1].CurrentAmmo, 5);
    EXPECT_EQ(saved[1].originalWeaponPosition, Vec3{});
    EXPECT_EQ(saved[1].originalWeaponRotation, Vec3{});
    // The knife keeps its own values.
    const auto& knife = level.slots.handler->Weapons[2];
    EXPECT_EQ(saved[2].Ammo, knife.Ammo);
    EXPECT_EQ(saved[2].originalWeaponPosition, knife.originalWeaponPosition);
    // Without this check the comparison above would also pass if the knife's live original
    // position were zero, and would then prove nothing about it being kept.
    EXPECT_NE(saved[2].originalWeaponPosition, Vec3{});
}

TEST(SaveRecord, SavingIntoAUsedSlotReplacesItsRecordSceneAndMessage) {
    SaveLevel level(SaveLevelOptions().with([](SaveLevel& l) { l.saveSlot("Slot1"); }));
    level.untilArmed();
    // The save screen is still inactive here, so the search has to include inactive children,
    // which is what true asks for.
    auto* slot = level.saveUi->getComponentInChildren<SaveSlotsHelper>(true);
    ASSERT_NE(slot, nullptr);
    // The old values go in before the screen opens, because the slot reads its stored message when
    // it starts, and that happens in the first frame with the screen active.
    level.prefs().setString("Slot1", "old record");
    level.prefs().setString("Slot1_LoadedScene", "Old Scene");
    level.prefs().setString("Slot1_ProgressMsg", "Old message");
    level.screens->OpenSaveUI();
    level.screens->ProgressMessage = "The hall";
    level.frames(1);  // the slot button starts with its screen
    ASSERT_NE(slot->_SlotButton.get(), nullptr);
    EXPECT_EQ(slot->ProgressText->text, "Old message");  // the stored message shows at start
    // One click replaces the record, the scene and the message together, and the slot's text
    // changes at once, with no frame run before the checks.
    slot->_SlotButton->click();
    EXPECT_NE(level.prefs().getString("Slot1"), "old record");
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with the record's first member.
    EXPECT_EQ(level.prefs().getString("Slot1").rfind(R"({"SlotKey":)", 0), 0u);
    EXPECT_EQ(level.prefs().getString("Slot1_LoadedScene"), "Level 1");
    EXPECT_EQ(level.prefs().getString("Slot1_ProgressMsg"), "The hall");
    EXPECT_EQ(slot->ProgressText->text, "The hall");
}

}  // namespace
