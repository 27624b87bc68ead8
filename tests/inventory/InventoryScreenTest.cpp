// The inventory screen: opening and closing (time scale, game over), the tabs, the weapon
// buttons (holster, re-equip, switch, take-out) and the disabled look of the item buttons.
#include <gtest/gtest.h>

#include "inventory/InventoryScene.h"

namespace {

using namespace testsupport;
using Corvane::ItemIdentifier_Powerups;
using Corvane::ItemIdentifier_Weapons;
using Corvane::kInventoryTimeScale;

TEST(InventoryScreen, OpensAndClosesWithTheInputAndPausesOnlyWhenAskedTo) {
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "PauseGameWhileOpen" : "no pause");
        InventoryScene s([&](InventorySceneOptions& o) { o.pauseGameWhileOpen = pause; });
        s.frames(2);
        EXPECT_FALSE(s.screen->activeSelf());
        s.holdInventory(true);
        EXPECT_TRUE(s.inventory().inventoryIsOpen);
        EXPECT_TRUE(Corvane::InventoryState::open());
        EXPECT_TRUE(s.screen->activeSelf());
        EXPECT_FLOAT_EQ(s.screen->getComponent<platform::CanvasGroup>()->alpha(), 1.0f);
        // The scale is compared exactly, as the inventory either writes its own constant or leaves
        // the normal 1 alone.
        EXPECT_EQ(s.rt.time().scale(), pause ? kInventoryTimeScale : 1.0f);
        s.holdInventory(false);
        EXPECT_FALSE(s.inventory().inventoryIsOpen);
        EXPECT_FALSE(s.screen->activeSelf());
        EXPECT_EQ(s.rt.time().scale(), 1.0f);
    }
}

TEST(InventoryScreen, ThePlayerStillWalksWhileItFreezesPlay) {
    InventoryScene s;
    ASSERT_TRUE(s.game.settle());
    s.holdInventory(true);
    ASSERT_EQ(s.rt.time().scale(), kInventoryTimeScale);
    const platform::Vec3 start = s.game.player->position();
    s.game.keys().setAxis("Vertical", 1.0f);
    s.run(1.0);
    const float walked = (s.game.player->position() - start).length();
    // After 1 s at full input the distance equals the walk speed in number. Movement slowed by the
    // inventory's time scale would fall short of it.
    EXPECT_NEAR(walked, s.controller().Locomotion.walkSpeed, 0.2f);
}

TEST(InventoryScreen, GameOverKeepsItClosedWhileTheInputIsHeld) {
    InventoryScene s;
    s.frames(2);
    // Only the flag is set, without the fade or the game-over screen, so the flag alone has to
    // keep the inventory shut.
    s.game.gameOver->isGameOver = true;
    s.holdInventory(true);
    s.frames(10);
    EXPECT_FALSE(s.inventory().inventoryIsOpen);
    EXPECT_FALSE(s.screen->activeSelf());
    EXPECT_EQ(s.rt.time().scale(), 1.0f);
}

TEST(InventoryScreen, AnotherScreensScaleSurvivesAClosedAndAClosingInventory) {
    InventoryScene s;
    s.frames(2);
    s.rt.time().setScale(1e-5f);  // a pause screen opened
    // A closed inventory must not write the scale back to 1 on its frames, or it would undo the
    // other screen's pause.
    s.frames(60);
    EXPECT_EQ(s.rt.time().scale(), 1e-5f);

    // Opened over the pause, then the pause screen writes its own scale, then the inventory closes.
    s.rt.time().setScale(1.0f);
    s.holdInventory(true);
    EXPECT_EQ(s.rt.time().scale(), kInventoryTimeScale);
    // The scale is no longer the inventory's own when it closes, so closing must leave it as it is
    // and not restore 1.
    s.rt.time().setScale(1e-5f);
    s.holdInventory(false);
    s.frames(60);
    EXPECT_EQ(s.rt.time().scale(), 1e-5f);
}

TEST(InventoryScreen, TheWeaponTabComesFirstAndTabsSwapAlphaContainersAndScroll) {
    InventoryScene s;
    s.frames(2);
    Corvane::InventoryUI& ui = s.screenUi();
    struct Case {
        const char* button;
        platform::Ref<platform::UiRect> shown;
    };
    // The first row is the start-up state: no click.
    const Case cases[] = {{nullptr, s.weaponsTab},
                          {"PowerupsButton", s.powerupsTab},
                          {"ThrowablesButton", s.throwablesTab},
                          {"WeaponsButton", s.weaponsTab}};
    // The screen stays open for all rows, and each row starts from the tab that the row before it
    // left chosen, so their order matters.
    s.holdInventory(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "start-up");
        if (c.button) {
            ASSERT_TRUE(s.press(c.button));
        }
        // No frame runs between the press and these checks: the swap has to be complete within the
        // click itself.
        const platform::Ref<platform::UiRect> tabs[] = {s.weaponsTab, s.powerupsTab, s.throwablesTab};
        const platform::Ref<platform::CanvasGroup> buttons[] = {ui.WeaponsButton, ui.PowerupsButton,
                                                                ui.ThrowablesButton};
        for (int i = 0; i < 3; ++i) {
            const bool chosen = tabs[i] == c.shown.get();
            EXPECT_EQ(tabs[i]->object().activeSelf(), chosen) << i;
            EXPECT_FLOAT_EQ(buttons[i]->alpha(), chosen ? 1.0f : 0.5f) << i;
        }
        // The scroll view must move the container on show; left on the old one, it would scroll a
        // hidden tab.
        EXPECT_EQ(s.scroll->content.get(), &c.shown->object());
    }
}

TEST(InventoryScreen, ThreeWeaponsGiveThreeButtonsNamedAfterThemInAWideEnoughContainer) {
    InventoryScene s;
    // Weapons are registered at 0.2 s and then taken out from 0.7 s to 1.7 s, so the 1.9 s wait
    // ends with the first weapon in the hands.
    s.untilArmed();
    s.holdInventory(true);
    ASSERT_TRUE(s.press("WeaponsButton"));  // rebuilt from the slots, now named
    EXPECT_EQ(s.names(s.screenUi().allSlots_Weapons), (std::vector<std::string>{"Pistol", "Rifle", "Knife"}));
    // Each button needs its 100-wide cell plus 20, so three make 360. The height stays at the 120
    // the scene gave the container.
    EXPECT_FLOAT_EQ(s.weaponsTab->size.x, 3 * (kCellWidth + 20.0f));
    EXPECT_FLOAT_EQ(s.weaponsTab->size.y, 120.0f);
    auto* rifle = s.button<ItemIdentifier_Weapons>(s.screenUi().allSlots_Weapons, "Rifle");
    ASSERT_NE(rifle, nullptr);
    // The id is the weapon's index in the slots: Pistol 0, Rifle 1, Knife 2.
    EXPECT_EQ(rifle->Weapon_ID, 1);
    EXPECT_EQ(rifle->Icon->sprite, s.slots.icons[1]);
    EXPECT_EQ(&rifle->object().parent()->getComponent<platform::UiRect>()->object(), &s.weaponsTab->object());
}

TEST(InventoryScreen, TheEquippedWeaponsButtonHolstersAndThenReequips) {
    InventoryScene s;
    s.untilArmed();
    ASSERT_EQ(s.current(), 0);
    ASSERT_TRUE(s.openWeaponsTab());
    ASSERT_TRUE(s.press("Pistol"));
    EXPECT_TRUE(s.button<ItemIdentifier_Weapons>(s.screenUi().allSlots_Weapons, "Pistol")->_isHolestered);
    EXPECT_FLOAT_EQ(s.game.weaponHud->alpha(), 0.0f);
    // Closing first puts the time scale back to 1, so the put-away gets its 1.5 s at normal speed.
    s.holdInventory(false);
    s.run(1.5);
    EXPECT_FALSE(s.slots.weapons[0]->activeSelf());  // put away

    // Reopened without pressing the tab button, as openWeaponsTab would do: that press rebuilds
    // the buttons and the new Pistol button would no longer be marked as holstered.
    s.holdInventory(true);
    ASSERT_TRUE(s.press("Pistol"));
    EXPECT_FALSE(s.button<ItemIdentifier_Weapons>(s.screenUi().allSlots_Weapons, "Pistol")->_isHolestered);
    s.holdInventory(false);
    s.run(1.5);
    EXPECT_TRUE(s.slots.weapons[0]->activeSelf());
    EXPECT_EQ(s.current(), 0);
}

TEST(InventoryScreen, HolsteringDoesNotSurviveARebuildOfTheTab) {
    InventoryScene s;
    s.untilArmed();
    ASSERT_TRUE(s.openWeaponsTab());
    ASSERT_TRUE(s.press("Pistol"));
    ASSERT_TRUE(s.press("PowerupsButton"));
    ASSERT_TRUE(s.press("WeaponsButton"));
    s.frames(1);
    // Looked up again after the rebuild, because the button pressed above has been replaced by a
    // new one.
    auto* pistol = s.button<ItemIdentifier_Weapons>(s.screenUi().allSlots_Weapons, "Pistol");
    ASSERT_NE(pistol, nullptr);
    EXPECT_FALSE(pistol->_isHolestered);
}

TEST(InventoryScreen, AnotherWeaponsButtonSwitchesToIt) {
    InventoryScene s;
    s.untilArmed();
    ASSERT_TRUE(s.openWeaponsTab());
    ASSERT_TRUE(s.press("Knife"));
    s.holdInventory(false);
    // Long enough for the pistol to be put away and the knife, slot 2, to be taken out after it.
    s.run(2.5);
    EXPECT_EQ(s.current(), 2);
    EXPECT_FALSE(s.slots.weapons[0]->activeSelf());
}

TEST(InventoryScreen, TheOnlyWeaponsButtonRunsTheStartUpTakeOut) {
    // The rifle is alone in the slots, so its index is 0 here and not 1 as in the three-weapon
    // scene.
    InventoryScene s([](InventorySceneOptions& o) { o.held = {threeWeapons()[1]}; });
    s.untilArmed();
    ASSERT_EQ(s.current(), 0);
    s.game.ammo->_currentWeapon.reset();  // unarmed: the button's id (0) is not in the hands
    ASSERT_TRUE(s.openWeaponsTab());
    auto* rifle = s.button<ItemIdentifier_Weapons>(s.screenUi().allSlots_Weapons, "Rifle");
    ASSERT_NE(rifle, nullptr);
    rifle->Weapon_ID = 5;  // not the equipped id, and no second weapon to switch to
    ASSERT_TRUE(s.press("Rifle"));
    s.holdInventory(false);
    // The two checks lie on either side of the 0.2 s registration, at 0.15 s and 0.25 s after the
    // screen closes. An immediate equip would fail the first.
    s.run(0.15);
    EXPECT_EQ(s.game.ammo->_currentWeapon.get(), nullptr);
    s.run(0.1);
    EXPECT_EQ(s.current(), 0);  // registered at 0.2 s
}

TEST(InventoryScreen, WeaponButtonsAreDisabledWhileTheWeaponsAreBusy) {
    InventoryScene s;
    s.untilArmed();
    ASSERT_TRUE(s.openWeaponsTab());
    Corvane::gc_AmmoManager& ammo = s.ammo();
    // Pointers to the members let the loop raise one flag at a time, which shows that each of them
    // is enough to disable the buttons.
    bool Corvane::gc_AmmoManager::*flags[] = {&Corvane::gc_AmmoManager::isReloading,
                                              &Corvane::gc_AmmoManager::isEquipping,
                                              &Corvane::gc_AmmoManager::isThrowing};
    for (auto flag : flags) {
        ammo.*flag = true;
        // The buttons take up the flag in their own frame step, so one frame must pass before
        // their look is read, here and after the flag is cleared.
        s.frames(1);
        for (const auto& slot : s.screenUi().allSlots_Weapons) {
            EXPECT_FALSE(slot->getComponent<platform::Button>()->interactable) << slot->name();
            EXPECT_FLOAT_EQ(slot->getComponent<platform::CanvasGroup>()->alpha(), 0.2f) << slot->name();
        }
        // A button that is not interactable refuses the click, so press reports false and the
        // weapon stays as it is.
        EXPECT_FALSE(s.press("Rifle"));
        ammo.*flag = false;
        s.frames(1);
        for (const auto& slot : s.screenUi().allSlots_Weapons) {
            EXPECT_TRUE(slot->getComponent<platform::Button>()->interactable) << slot->name();
            EXPECT_FLOAT_EQ(slot->getComponent<platform::CanvasGroup>()->alpha(), 1.0f) << slot->name();
        }
    }
}

TEST(InventoryScreen, APowerupButtonIsDisabledFromItsTapUntilTheEffectEnds) {
    InventoryScene s;
    s.frames(2);
    // Given twice so that the first use leaves one boost behind for the press at the end of the
    // test.
    s.powerups()._SpeedBoost.Initialize(5.0f, 1.0f);
    s.powerups()._SpeedBoost.Initialize(5.0f, 1.0f);
    s.holdInventory(true);
    ASSERT_TRUE(s.press("PowerupsButton"));
    s.frames(1);
    ASSERT_TRUE(s.press("Speedboost"));
    s.frames(1);
    // This pointer is read again after the screen has closed and reopened, so the test relies on
    // the button living on and not being rebuilt in between.
    auto* button = s.button<ItemIdentifier_Powerups>(s.screenUi().allSlots_Powerups, "Speedboost");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isActive);
    EXPECT_FLOAT_EQ(button->object().getComponent<platform::CanvasGroup>()->alpha(), 0.2f);
    EXPECT_FALSE(s.press("Speedboost"));
    s.holdInventory(false);
    // The effect ends at 1.1 s, so it is sampled at 1.0 s, where it must still hold the button,
    // and at 1.2 s, where it must have let go.
    s.run(1.0);
    EXPECT_TRUE(button->isActive);  // the effect still runs (1 s + 0.1 s)
    s.run(0.2);
    EXPECT_FALSE(button->isActive);
    EXPECT_FALSE(s.powerups()._SpeedBoost.isActive);
    s.holdInventory(true);  // the closed screen runs no frame steps: the look follows once shown
    EXPECT_FLOAT_EQ(button->object().getComponent<platform::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_TRUE(s.press("Speedboost"));
}

TEST(InventoryScreen, SelectingAThrowableKeepsTheLastMatchingEntry) {
    // Two entries share a name on purpose. Their quantities, 3 and 7, tell which one was chosen.
    InventoryScene s([](InventorySceneOptions& o) { o.throwables = {{"Grenade", 3}, {"Molotov", 2}, {"Grenade", 7}}; });
    s.frames(2);
    // The first owned kind is selected at start and its button per owned entry exists.
    EXPECT_EQ(s.names(s.screenUi().allSlots_Throwables), (std::vector<std::string>{"Grenade", "Molotov", "Grenade"}));
    s.holdInventory(true);
    ASSERT_TRUE(s.press("ThrowablesButton"));
    ASSERT_TRUE(s.press("Molotov"));
    EXPECT_EQ(s.throwables->_currentEquipped, 1);
    EXPECT_EQ(s.throwablesCount->text, "2");
    // Called directly because two buttons are named "Grenade" and a press by name could not say
    // which is meant. The name matches entries 0 and 2, and the later match wins, so the index is
    // 2 and the count reads 7.
    s.inventory().OnSelectThrowableItem("Grenade");
    EXPECT_EQ(s.throwables->_currentEquipped, 2);
    EXPECT_EQ(s.throwablesCount->text, "7");
    // Both Grenade icons have the same name, so the sprite itself is compared with the third
    // entry's.
    EXPECT_EQ(s.throwablesIcon->sprite, s.kindIcons[2]);
    EXPECT_FLOAT_EQ(s.throwablesHud->getComponent<platform::CanvasGroup>()->alpha(), 1.0f);
}

}  // namespace
