// Restoring a saved player when the level starts: what is restored, what is re-bound by name,
// what starts fresh, and the resume events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveLevel.h"
#include "SaveTempDir.h"
#include "platform/json/JsonSerializer.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponShooter.h"

using namespace savetests;

namespace {

// A level whose player saved into Slot1 with the rifle's totals changed, the knife first and
// health lowered; the scene is then reloaded (a restart), so the new level restores it.
struct Restored {
    SaveLevel level;
    explicit Restored(SaveLevelOptions o = {}) : level(std::move(o)) {
        level.untilArmed();
        auto& weapons = level.slots.handler->Weapons;
        // Swapping the outer two entries leaves the rifle in the middle, so index 1 still means it
        // in the lines below.
        std::swap(weapons[0], weapons[2]);  // saved order: Knife, Rifle, Pistol
        level.slots.shooter(1)->shooterProperties.totalAmmo = 33;
        level.slots.shooter(1)->shooterProperties.currentAmmo = 4;
        // The save takes health from this HUD component and not from the controller, so this is
        // the figure that has to be lowered.
        level.display->currentHealth = 61;
        level.player->setPosition({2.0f, 0.05f, 3.0f});
        level.saver->SavePlayerData("Slot1");
        // The save made Slot1 the resume key, which the rebuilt level reads. build() also
        // reassigns level.slots, level.saver and the other references, so afterwards they name new
        // objects, and pointers kept from before are stale.
        level.rt.loadScene("Level 1");
        level.frames(1);
    }
};

TEST(Load, RestoresPositionHealthWeaponsInSavedOrderAndFirearmTotals) {
    Restored r;
    SaveLevel& level = r.level;
    EXPECT_TRUE(level.rt.log().contains("Data Retrieved from Key : Slot1"));
    EXPECT_EQ(level.saver->SlotKey, "Slot1");
    EXPECT_NEAR(level.player->position().x, 2.0f, 0.05f);
    EXPECT_NEAR(level.player->position().z, 3.0f, 0.05f);
    const auto& weapons = level.slots.handler->Weapons;
    ASSERT_EQ(weapons.size(), 3u);
    // slots.weapons stays in the designed order Pistol, Rifle, Knife, while handler->Weapons
    // follows the record. The saved order Knife, Rifle, Pistol therefore puts designed objects 2,
    // 1, 0 at indices 0, 1, 2. Comparing pointers also proves that the entries refer to the
    // rebuilt level's objects.
    EXPECT_EQ(weapons[0].WeaponObject.get(), level.slots.weapons[2].get());
    EXPECT_EQ(weapons[1].WeaponObject.get(), level.slots.weapons[1].get());
    EXPECT_EQ(weapons[2].WeaponObject.get(), level.slots.weapons[0].get());
    level.untilArmed();
    EXPECT_EQ(level.slots.shooter(1)->shooterProperties.totalAmmo, 33);
    EXPECT_EQ(level.slots.shooter(1)->shooterProperties.currentAmmo, 4);
    // The restored health survives the controller's start-up and reaches the HUD.
    EXPECT_EQ(level.controller->Health.currentHealth, 61);
    EXPECT_EQ(level.display->currentHealth, 61);
    ASSERT_EQ(level.throwables->AllThrowables.size(), 1u);
    EXPECT_EQ(level.throwables->AllThrowables[0].Throwable.get(), level.grenadeArm.get());
    EXPECT_EQ(level.throwables->AllThrowables[0]._ItemQuantity, 3);
}

TEST(Load, ThrowablesComeBackInSavedOrderWithTheirCounts) {
    // The callback runs at the end of each build, so the reloaded level has the Smoke arm and its
    // register entry too. Without the register entry the saved Smoke would be dropped on load.
    SaveLevel level(SaveLevelOptions().with([](SaveLevel& l) {
        SceneObject& arm = l.rt.createObject("Smoke Arm", l.slots.weaponCamera.get());
        auto& smoke = arm.addComponent<WeaponThrowable>();
        smoke.ItemName = "Smoke";
        l.helper->ThrowableItems.emplace_back(&smoke);
        Throwables e = l.throwables->AllThrowables[0];
        e.ItemName = "Smoke";
        e.Throwable = &smoke;
        e._ItemQuantity = 1;
        l.throwables->AllThrowables.push_back(e);
    }));
    auto& list = level.throwables->AllThrowables;
    std::swap(list[0], list[1]);
    // After the swap index 0 is Smoke. A count of 8 differs from the designed 1, so finding 8
    // later means that the record was applied.
    list[0]._ItemQuantity = 8;
    level.saver->SavePlayerData("Slot1");
    level.rt.loadScene("Level 1");
    level.frames(1);
    // The list is fetched again because `list` belongs to the handler of the level that the reload
    // replaced.
    const auto& back = level.throwables->AllThrowables;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].ItemName, "Smoke");
    EXPECT_EQ(back[0]._ItemQuantity, 8);
    EXPECT_EQ(back[0].Throwable->ItemName, "Smoke");
    EXPECT_EQ(back[1].ItemName, "Grenade");
    EXPECT_EQ(back[1].Throwable.get(), level.grenadeArm.get());
}

TEST(Load, WithoutAThrowablesHandlerSavesWhatTheFieldHeldAndRestoresNone) {
    SaveLevel level(SaveLevelOptions().withoutThrowables());
    level.saver->SavePlayerData("Slot1");
    EXPECT_NE(level.prefs().getString("Slot1").find(R"("PlayerThrowables":[])"), std::string::npos);
    // With no handler to gather from, a save leaves PlayerThrowables as it is and writes it out.
    // The first save thus wrote an empty list, and the entry put in by hand here turns up in the
    // second.
    level.saver->PlayerThrowables.resize(1);
    level.saver->PlayerThrowables[0].ItemName = "Held";
    level.saver->SavePlayerData("Slot2");
    EXPECT_NE(level.prefs().getString("Slot2").find(R"("ItemName":"Held")"), std::string::npos);
    // The second save moved the resume key to Slot2, so the rebuilt saver reads the record with
    // the one Held entry.
    level.rt.loadScene("Level 1");
    level.frames(1);
    EXPECT_EQ(level.player->getComponent<ThrowablesHandler>(), nullptr);
    EXPECT_EQ(level.saver->PlayerThrowables.size(), 1u);  // read, applied to nothing
}

TEST(Load, StartsFreshWithoutAResumeKeyOrWithOneNamingNoRecord) {
    struct Case {
        const char* name;
        bool setKey;
        const char* key;
    };
    // The cases differ in the resume key: absent altogether, or present but pointing at Slot9,
    // under which nothing was written. The first case does not use its key text.
    for (const Case& c : {Case{"no key", false, ""}, Case{"missing record", true, "Slot9"}}) {
        SaveLevel level;
        level.untilArmed();
        // Dropping one weapon tells the outcomes apart: a restored level would have 2 entries, a
        // fresh one has the designed 3.
        level.slots.handler->Weapons.pop_back();
        level.saver->SavePlayerData("Slot1");
        // The save has just set LastSavedKey to Slot1, so it must be replaced or removed, or the
        // reload would restore that record.
        if (c.setKey)
            level.prefs().setString("LastSavedKey", c.key);
        else
            level.prefs().deleteKey("LastSavedKey");
        level.rt.loadScene("Level 1");
        level.frames(1);
        EXPECT_FALSE(level.rt.log().contains("Data Retrieved from Key : Slot1")) << c.name;
        EXPECT_EQ(level.slots.handler->Weapons.size(), 3u) << c.name;
        EXPECT_FALSE(level.saver->resumePending()) << c.name;
    }
}

TEST(Load, ARestartAfterDeathResumesFromThisRunsLastSave) {
    SaveLevel level;
    level.untilArmed();
    level.saver->SavePlayerData("Slot1");
    level.player->setPosition({4.0f, 0.05f, 4.0f});
    // This save overwrites the resume key, so of the two records in the store the reload must pick
    // Slot2. The moved position tells it from Slot1, which was saved at the start position.
    level.saver->SavePlayerData("Slot2");
    level.controller->Health.OnDamage(500);  // dead; game over reloads the active scene
    level.rt.loadScene(level.rt.activeSceneName());
    level.frames(1);
    EXPECT_EQ(level.saver->SlotKey, "Slot2");
    EXPECT_NEAR(level.player->position().x, 4.0f, 0.05f);
    EXPECT_FALSE(level.controller->deathSequenceStarted());
}

// References stored in a record name nothing in a later run; the loaded entries take them
// from the designer's entries of the same name.
TEST(Load, IconsAndThrownTemplatesAreReboundByNameWhenTheStoredReferencesNameNothing) {
    SaveTempDir tmp("rebind");
    {
        SaveLevel first(SaveLevelOptions().store(tmp.store()));
        first.untilArmed();
        first.saver->SavePlayerData("Slot1");
        std::string text = first.prefs().getString("Slot1");
        // What an earlier build's identities look like now: names that resolve to nothing.
        for (const std::string& from :
             {std::string("\"Pistol Icon\""), std::string("\"Rifle Icon\""), std::string("\"Knife Icon\""),
              std::string("\"Grenade Icon\""), std::string(R"({"template":"Grenade")")}) {
            // Each pass searches the text afresh, since a replacement of another length shifts
            // everything behind it.
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            // The pattern that starts with a brace is the template reference and gets a template
            // in return; the others are bare icon names. Either way the JSON stays well formed and
            // only the identity changes.
            text.replace(at, from.size(), from.front() == '{' ? R"({"template":"Gone")" : "\"Gone\"");
        }
        first.prefs().setString("Slot1", text);
        first.prefs().flush();
    }
    // No scene load is needed: the constructor builds the level, and the resume key written by the
    // first run is in the shared file.
    SaveLevel next(SaveLevelOptions().store(tmp.store()));
    next.frames(1);
    ASSERT_TRUE(next.rt.log().contains("Data Retrieved from Key : Slot1"));
    const auto& weapons = next.slots.handler->Weapons;
    ASSERT_EQ(weapons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(weapons[i].UIIcon.get(), next.slots.icons[i].get()) << i;
    const auto& t = next.throwables->AllThrowables;
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]._ThrowableItem.get(), next.grenadeItem.get());
    EXPECT_EQ(t[0]._ItemIcon.get(), next.grenadeIcon.get());
}

// Stored text is outside input.
TEST(Load, ARecordThatDoesNotReadIsLoggedAndTheLevelStartsFreshOtherSlotsUntouched) {
    const char* const bad[] = {
        "{\"SlotKey\":",                                  // truncated
        R"({"PlayerCurrentHealth":"lots"})",              // wrong member type
        R"({"PlayerWeapons":{"WeaponName":"Pistol"}})",   // an object for a list
        R"({"PlayerPosition":{"x":1e300,"y":0,"z":0}})",  // out of range of a float
        "not json at all",
    };
    for (const char* text : bad) {
        SaveLevel level;
        level.saver->SavePlayerData("Slot2");
        const std::string other = level.prefs().getString("Slot2");
        level.prefs().setString("Slot1", text);
        // The save to Slot2 left the resume key at Slot2, so it has to be pointed at the bad
        // record explicitly.
        level.prefs().setString("LastSavedKey", "Slot1");
        level.rt.loadScene("Level 1");
        level.frames(1);
        EXPECT_TRUE(level.loggedStarting("PlayerSaver: the record under \"Slot1\" does not read (")) << text;
        EXPECT_EQ(level.slots.handler->Weapons.size(), 3u) << text;
        EXPECT_FALSE(level.saver->resumePending()) << text;
        EXPECT_EQ(level.prefs().getString("Slot2"), other) << text;
        // The unreadable text stays in the store; a failed load neither deletes nor rewrites it.
        EXPECT_EQ(level.prefs().getString("Slot1"), text);
    }
}

TEST(Load, EntriesWhoseNameIsNotRegisteredAreSkipped) {
    SaveLevel level;
    level.untilArmed();
    level.saver->SavePlayerData("Slot1");
    std::string text = level.prefs().getString("Slot1");
    const auto at = text.find(R"("WeaponName":"Rifle")");
    ASSERT_NE(at, std::string::npos);
    // Both patterns are 20 characters long: 13 up to the colon plus 7 for the quoted Rifle, and 11
    // plus 9 for the grenade. The new weapon name is two characters longer, so the item is
    // searched for only after this replacement.
    text.replace(at, 20, R"("WeaponName":"Bazooka")");
    const auto item = text.find(R"("ItemName":"Grenade")");
    text.replace(item, 20, R"("ItemName":"Mine")");
    level.prefs().setString("Slot1", text);
    level.rt.loadScene("Level 1");
    level.frames(1);
    const auto& weapons = level.slots.handler->Weapons;
    // Skipping an entry closes the gap: of Pistol, Bazooka, Knife, the Pistol stays at 0 and the
    // Knife moves from 2 to 1.
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0].WeaponName, "Pistol");
    EXPECT_EQ(weapons[1].WeaponName, "Knife");
    for (const auto& w : weapons) EXPECT_NE(w.WeaponObject.get(), nullptr);
    EXPECT_TRUE(level.throwables->AllThrowables.empty());
    EXPECT_TRUE(level.rt.log().contains(
        "PlayerSaver: saved weapon \"Bazooka\" is not in the scene's SaveComponentsHelper; skipped"));
    level.untilArmed();  // the slots start from the kept entries without a missing weapon
    EXPECT_EQ(level.slots.handler->Weapons.size(), 2u);
}

TEST(Load, WithoutARegisterEveryFirearmAndMeleeEntryIsSkipped) {
    // The SaveComponentsHelper still exists but its lists are empty, so no name in the record can
    // be found. Empty lists afterwards, instead of the designed three weapons, show that the
    // record was applied and not ignored.
    SaveLevel level(SaveLevelOptions().withoutRegister());
    level.saver->SavePlayerData("Slot1");
    level.rt.loadScene("Level 1");
    level.frames(1);
    EXPECT_TRUE(level.slots.handler->Weapons.empty());
    EXPECT_TRUE(level.throwables->AllThrowables.empty());
}

// A save must not zero the live slots' original pose, or the next switch snaps the weapon to
// the rig's origin.
TEST(Load, AfterASaveASwitchedWeaponKeepsItsPose) {
    SaveLevel level;
    level.untilArmed();
    level.saver->SavePlayerData("Slot1");
    level.slots.handler->TryEquipNextWeapon();
    // Three seconds' worth of frames let the switch to the rifle finish before its pose is read.
    level.frames(static_cast<int>(3.0 / kFrame));
    const Vec3 at = level.slots.weapons[1]->localPosition();
    const Vec3 rest = level.slots.designs[1].position;
    EXPECT_NEAR(at.x, rest.x, 0.02f);
    EXPECT_NEAR(at.y, rest.y, 0.02f);
    EXPECT_NEAR(at.z, rest.z, 0.02f);
}

TEST(ResumeEvents, RunPredecessorsFirstThenTheirOwnOnceAfterALoad) {
    SaveLevel level(SaveLevelOptions().with([](SaveLevel& l) {
        // A and B come first because C needs pointers to them. In the rebuilt level the callback
        // runs again, so C then lists the new A and B.
        SaveTrigger& a = l.addSavePoint("Point A", {20, 1, 0}, "A");
        SaveTrigger& b = l.addSavePoint("Point B", {-20, 1, 0}, "B");
        l.addSavePoint("Point C", {0, 1, 20}, "C", {&a, &b});
    }));
    level.frames(2);
    level.player->setPosition({0, 0.05f, 20});  // touching C before any load replays nothing
    level.frames(5);
    EXPECT_TRUE(level.resumed.empty());
    // The player leaves C before the save, so the restored position is away from all three points
    // and no event runs until the test moves the player.
    level.player->setPosition({0, 0.05f, 0});
    level.saver->SavePlayerData("Slot1");
    level.rt.loadScene("Level 1");
    level.frames(2);
    ASSERT_TRUE(level.saver->resumePending());
    level.player->setPosition({0, 0.05f, 20});
    level.frames(5);
    // Only C was touched. Its PreviousSaveTriggers run in list order, A then B, before its own
    // event.
    EXPECT_EQ(level.resumed, (std::vector<std::string>{"Point A", "Point B", "Point C"}));
    level.player->setPosition({20, 0.05f, 0});  // later touches do nothing more
    level.frames(5);
    level.player->setPosition({0, 0.05f, 20});
    level.frames(5);
    EXPECT_EQ(level.resumed.size(), 3u);
    EXPECT_FALSE(level.saver->resumePending());
}

}  // namespace

namespace {

// Entries of the other two kinds keep what the text gave; one that names no weapon object must
// not break the slots' start-up.
TEST(Load, AThrowableKindEntryWithoutAWeaponObjectDoesNotBreakTheSlots) {
    SaveLevel level;
    level.untilArmed();
    level.saver->SavePlayerData("Slot1");
    std::string text = level.prefs().getString("Slot1");
    const auto at = text.find(R"("PlayerWeapons":[)");
    ASSERT_NE(at, std::string::npos);
    // 17 is the length of the pattern with its opening bracket, so the new entry becomes the first
    // of the list, and its trailing comma separates it from the Pistol.
    text.insert(at + 17, R"({"WeaponObject":null,"WeaponType":2,"WeaponName":"Grenade"},)");
    level.prefs().setString("Slot1", text);
    level.rt.loadScene("Level 1");
    level.frames(1);
    ASSERT_TRUE(level.saver->resumePending());
    // The entry without an object is kept, 3 + 1 = 4, whereas a firearm or melee entry that is not
    // registered would be dropped.
    ASSERT_EQ(level.slots.handler->Weapons.size(), 4u);
    EXPECT_EQ(level.slots.handler->Weapons[0].WeaponObject.get(), nullptr);
    level.untilArmed();
    // One switch per entry, each with 2.5 seconds of frames, gives the handler the chance to go
    // round the list and meet the entry without an object.
    for (int i = 0; i < 4; ++i) {
        level.slots.handler->TryEquipNextWeapon();
        level.frames(static_cast<int>(2.5 / kFrame));
    }
    EXPECT_EQ(level.slots.handler->Weapons.size(), 4u);
}

}  // namespace
