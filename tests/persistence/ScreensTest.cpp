// Save points, the pause, save and load screens, and the slot buttons.
#include <gtest/gtest.h>

#include <string>

#include "SaveLevel.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"

using namespace savetests;

namespace {

// A level with one save point around the player's start, a save and a load slot.
SaveLevelOptions withSavePoint() {
    SaveLevelOptions o;
    // The callback fills the level it is given. Slot1 is added before Slot2, and the tests below
    // rely on that order when they index the load slots as 0 and 1.
    o.extra = [](SaveLevel& l) {
        l.addSavePoint("Save Point", {0, 1, 0}, "At the start");
        l.saveSlot("Slot1");
        l.loadSlot("Slot1");
        l.loadSlot("Slot2");
    };
    return o;
}

// One frame with a button of the input configuration held ("Interaction", "Pause"), then one
// with it released.
void pressFor(SaveLevel& level, const char* button) {
    // Each call takes two frames. The release needs a tick of its own, so that the level sees the
    // button up before a later call presses it again.
    auto& keys = InputHost::source(level.rt.service<Input>());
    keys.pressButton(button);
    level.rt.tick(kFrame);
    keys.releaseButton(button);
    level.rt.tick(kFrame);
}

TEST(SavePoint, ShowsThePromptOnlyForThePlayerAndHidesItWhenAnyColliderLeaves) {
    SaveLevel level(withSavePoint());
    level.frames(3);
    // The player starts inside the save point, so the prompt is up after a few frames without any
    // movement.
    EXPECT_FLOAT_EQ(level.icon->alpha(), 1.0f);
    EXPECT_EQ(level.interactionText->text, "Save Game");
    EXPECT_TRUE(level.crosshairMotion->disableCrosshair);

    // A zombie walking through: nothing for its stay, the prompt hides when it leaves (at that
    // moment; the player's next stay shows it again).
    SceneObject& zombie = level.rt.createObject("Zombie");
    zombie.setTag("Zombie");
    zombie.setPosition({0, 1, 5});
    auto& zombieCollider = zombie.addComponent<SphereCollider>();
    zombieCollider.radius = 0.4f;
    zombie.addComponent<Rigidbody>().isKinematic = true;
    auto* point = level.rt.findObjectOfType<SaveTrigger>();
    // The leave is delivered by hand with the zombie's collider while the player is still inside,
    // which isolates the moment of hiding from the stay that follows.
    point->onTriggerLeave(zombieCollider);
    EXPECT_FLOAT_EQ(level.icon->alpha(), 0.0f);
    EXPECT_FALSE(point->_canInteract);
    // One frame is enough for the player's stay to raise the prompt again.
    level.frames(1);
    EXPECT_FLOAT_EQ(level.icon->alpha(), 1.0f);
    // Ten units from the point at the origin the player is out of its reach, so this time the
    // prompt stays down.
    level.player->setPosition({0, 0.05f, -10});
    level.frames(3);
    EXPECT_FLOAT_EQ(level.icon->alpha(), 0.0f);
    EXPECT_FALSE(level.crosshairMotion->disableCrosshair);
    EXPECT_EQ(level.interactionText->text, "Save Game");  // kept on hide
    // Now the zombie stands in the point alone. The alpha has to remain 0, which shows that its
    // stay does not count as the player's.
    zombie.setPosition({0, 1, 0});
    level.frames(3);
    EXPECT_FLOAT_EQ(level.icon->alpha(), 0.0f);
    zombie.setPosition({0, 1, 5});
    level.player->setPosition({0, 0.05f, 0});
    level.frames(3);
    EXPECT_FLOAT_EQ(level.icon->alpha(), 1.0f);
}

TEST(SavePoint, InteractionOpensTheSaveScreenWithThePointsMessage) {
    SaveLevel level(withSavePoint());
    level.frames(3);
    pressFor(level, "Interaction");
    EXPECT_TRUE(level.screens->isOpen);
    EXPECT_TRUE(level.saveUi->activeSelf());
    EXPECT_FALSE(level.hudRoot->activeSelf());
    EXPECT_EQ(level.screens->ProgressMessage, "At the start");
}

TEST(Screens, OpenScreensFreezePlayAndDisableTheCapsuleUntilClosed) {
    // Pointers to members let one body check both screens: open names the controller call and
    // screen the object that should appear.
    struct Case {
        const char* name;
        void (SaveUIController::*open)();
        Ref<SceneObject> SaveLevel::*screen;
    };
    for (const Case& c : {Case{"save", &SaveUIController::OpenSaveUI, &SaveLevel::saveUi},
                          Case{"pause", &SaveUIController::OpenPauseMenuUI, &SaveLevel::pauseUi}}) {
        SaveLevel level(withSavePoint());
        level.frames(2);
        (level.screens.get()->*c.open)();
        // Play is slowed rather than stopped: at this scale a frame of 1/60 s advances game time
        // by about 1.7e-7 s.
        EXPECT_FLOAT_EQ(level.rt.time().scale(), 1e-5f) << c.name;
        EXPECT_FALSE(level.capsule->enabled()) << c.name;
        EXPECT_TRUE((level.*c.screen)->activeSelf()) << c.name;
        EXPECT_FALSE(level.hudRoot->activeSelf()) << c.name;
        EXPECT_TRUE(level.screens->isOpen) << c.name;
        level.screens->CloseGameplayUI();
        EXPECT_FLOAT_EQ(level.rt.time().scale(), 1.0f) << c.name;
        EXPECT_TRUE(level.capsule->enabled()) << c.name;
        EXPECT_FALSE((level.*c.screen)->activeSelf()) << c.name;
        EXPECT_TRUE(level.hudRoot->activeSelf()) << c.name;
        EXPECT_FALSE(level.screens->isOpen) << c.name;
    }
}

TEST(Screens, PauseAndInteractionDoNothingWhileAScreenIsOpen) {
    SaveLevel level(withSavePoint());
    level.frames(3);
    pressFor(level, "Pause");
    // These are fatal checks because the rest means nothing unless the pause screen, and no other,
    // is up first.
    ASSERT_TRUE(level.pauseUi->activeSelf());
    ASSERT_FALSE(level.saveUi->activeSelf());
    pressFor(level, "Interaction");  // the save point is ignored
    EXPECT_FALSE(level.saveUi->activeSelf());
    EXPECT_TRUE(level.pauseUi->activeSelf());

    // Closing puts the level back into play, so the same two buttons can be tried in the opposite
    // order.
    level.screens->CloseGameplayUI();
    pressFor(level, "Interaction");
    ASSERT_TRUE(level.saveUi->activeSelf());
    pressFor(level, "Pause");  // pause is ignored on the save screen
    EXPECT_FALSE(level.pauseUi->activeSelf());
    EXPECT_TRUE(level.saveUi->activeSelf());
}

TEST(Screens, TheLoadScreenRefreshesItsSlotsAndClosesBackToThePause) {
    SaveLevel level(withSavePoint());
    level.frames(2);
    level.screens->OpenPauseMenuUI();
    // The text is stored after the pause screen opened and before the load screen does, so it can
    // show only if opening the load screen reads the store again. Slot1 has no such key and falls
    // back to "Empty".
    level.prefs().setString("Slot2_ProgressMsg", "Storage");
    level.screens->OnClick_LoadGame();
    EXPECT_TRUE(level.loadUi->activeSelf());
    EXPECT_FALSE(level.pauseUi->activeSelf());
    auto slots = level.loadUi->getComponentsInChildren<LoadSlotsHelper>(true);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->ProgressText->text, "Empty");
    EXPECT_EQ(slots[1]->ProgressText->text, "Storage");
    level.screens->OnClick_CloseLoadGame();
    EXPECT_FALSE(level.loadUi->activeSelf());
    EXPECT_TRUE(level.pauseUi->activeSelf());
    // Closing the load screen leads back to the pause, not to play, so the HUD must stay hidden.
    EXPECT_FALSE(level.hudRoot->activeSelf());
}

TEST(Screens, TheMainMenuButtonForgetsTheSlotAndLoadsTheMenu) {
    SaveLevel level(withSavePoint());
    // The menu has to be in the catalogue for the button to act; the next test covers a name that
    // is not.
    level.rt.catalogue().add({"MainMenu", 5, ""});
    level.frames(2);
    level.prefs().setString("LastSavedKey", "Slot1");
    level.screens->OpenPauseMenuUI();
    level.screens->OnClick_MainMenu();
    // The key is gone and the scale is back to 1 straight after the click, while the scene itself
    // changes in the next frame.
    EXPECT_FALSE(level.prefs().hasKey("LastSavedKey"));
    EXPECT_FLOAT_EQ(level.rt.time().scale(), 1.0f);
    const int loads = level.rt.sceneLoadCount();
    level.frames(1);
    EXPECT_EQ(level.rt.sceneLoadCount(), loads + 1);
    EXPECT_EQ(level.rt.activeSceneName(), "MainMenu");
}

TEST(Screens, AMainMenuNameOutsideTheCatalogueChangesNothing) {
    SaveLevel level(withSavePoint());
    level.frames(2);
    level.prefs().setString("LastSavedKey", "Slot1");
    level.screens->MainMenuSceneName = "Main Menu";
    level.screens->OpenPauseMenuUI();
    level.screens->OnClick_MainMenu();
    // The key, the time scale and the open screen are checked together, because a refused load
    // must leave the player in the paused game with the resume slot intact.
    EXPECT_EQ(level.prefs().getString("LastSavedKey"), "Slot1");
    EXPECT_FLOAT_EQ(level.rt.time().scale(), 1e-5f);
    EXPECT_TRUE(level.screens->isOpen);
}

TEST(LoadSlot, AUsedSlotBecomesTheOneToResumeAndLoadsItsScene) {
    SaveLevel level(withSavePoint());
    level.frames(2);
    // A used slot needs its data under the slot's name and its scene under the name with
    // "_LoadedScene" added.
    level.prefs().setString("Slot1", "{}");
    level.prefs().setString("Slot1_LoadedScene", "Level 2");
    level.screens->OpenPauseMenuUI();
    level.screens->OnClick_LoadGame();
    level.frames(1);  // the slot buttons start with their screen
    auto slots = level.loadUi->getComponentsInChildren<LoadSlotsHelper>(true);
    ASSERT_NE(slots[0]->_SlotButton.get(), nullptr);
    slots[0]->_SlotButton->click();
    // The slot is recorded before the scene changes, so the new scene can find which one to
    // resume; the log line checked at the end shows that it did.
    EXPECT_EQ(level.prefs().getString("LastSavedKey"), "Slot1");
    EXPECT_FLOAT_EQ(level.rt.time().scale(), 1.0f);
    level.frames(1);
    EXPECT_EQ(level.rt.activeSceneName(), "Level 2");
    EXPECT_TRUE(level.rt.log().contains("Data Retrieved from Key : Slot1"));
}

TEST(LoadSlot, AnEmptySlotOrAStoredSceneOutsideTheCatalogueChangesNothing) {
    struct Case {
        const char* name;
        const char* scene;  // null: no "_LoadedScene" key
    };
    for (const Case& c : {Case{"empty slot", nullptr}, Case{"unknown scene", "../../etc/passwd"}}) {
        SaveLevel level(withSavePoint());
        level.frames(2);
        // The resume key names Slot1 while the click goes to Slot2, so a wrongly accepted slot
        // would show up as a changed key.
        level.prefs().setString("LastSavedKey", "Slot1");
        if (c.scene) level.prefs().setString("Slot2_LoadedScene", c.scene);
        level.screens->OpenPauseMenuUI();
        level.screens->OnClick_LoadGame();
        level.frames(1);
        const int loads = level.rt.sceneLoadCount();
        // Index 1 is Slot2. The handler is called directly, without going through the button.
        level.loadUi->getComponentsInChildren<LoadSlotsHelper>(true)[1]->OnClick_LoadSlot();
        // A load is carried out in a later frame, so these ticks give a wrongly queued one the
        // time to raise the count.
        level.frames(2);
        EXPECT_EQ(level.prefs().getString("LastSavedKey"), "Slot1") << c.name;
        EXPECT_FLOAT_EQ(level.rt.time().scale(), 1e-5f) << c.name;
        EXPECT_EQ(level.rt.sceneLoadCount(), loads) << c.name;
        EXPECT_TRUE(level.screens->isOpen) << c.name;
    }
}

}  // namespace
