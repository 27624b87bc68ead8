// The main menu's help line and buttons, the scene selection's paging and its level tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MainMenuController.h"
#include "menus/MainMenuSceneSelection.h"
#include "menus/MenuFixture.h"
#include "menus/SceneObject.h"

using namespace platform;
using Corvane::MainMenuAudioManager;
using Corvane::MainMenuController;
using Corvane::MainMenuSceneSelection;
using LevelTile = Corvane::SceneObject;
using menutest::MenuFixture;

namespace {

// A main menu whose help texts all differ, so a name wired to the wrong field shows up. The scene
// function fills menu and info while the scene is built, and the two empty scenes serve only as
// targets for the buttons.
struct MainMenu : MenuFixture {
    Ref<MainMenuController> menu;
    Ref<Text> info;
    MainMenu() {
        scene("Main Menu", [this] {
            SceneObject& o = rt.createObject("Menu");
            auto& m = o.addComponent<MainMenuController>();
            info = &rt.createObject("Info", &o).addComponent<Text>();
            m.ButtonInfoText = info;
            m.StartBtnHoverText = "start text";
            m.LoadBtnHoverText = "load text";
            m.ShopBtnHoverText = "shop text";
            m.OptionsBtnHoverText = "options text";
            m.QuitBtnHoverText = "quit text";
            m.LoadSlotBtnHoverText = "slot text";
            m.TextureQualityText = "texture text";
            m.AntiAliasingText = "aa text";
            m.ShadowsText = "shadows text";
            m.VSyncText = "vsync text";
            m.ResolutionText = "resolution text";
            m.SceneSelectName = "Select";
            m.ShopSelectName = "Shop";
            menu = &m;
        });
        scene("Select", [] {});
        scene("Shop", [] {});
        load("Main Menu");
        // The controller's start runs in this frame and brings in the audio manager, without which
        // no hover or click would be counted.
        frames(1);
    }
};

TEST(MainMenuHover, TheElevenNamesShowTheirHelpTextAndEveryNamePlaysTheHoverSound) {
    MainMenu s;
    const std::pair<const char*, const char*> rows[] = {
        {"Start", "start text"},         {"Load", "load text"},       {"Shop", "shop text"},
        {"Options", "options text"},     {"Quit", "quit text"},       {"Load Slot", "slot text"},
        {"Texture Quality", "texture text"}, {"Anti Aliasing", "aa text"}, {"Shadows", "shadows text"},
        {"VSync", "vsync text"},         {"Resolution", "resolution text"},
    };
    int hovers = 0;
    for (const auto& [name, text] : rows) {
        // A marker that no help text equals, so an unchanged line can be told from one that was
        // written again.
        s.info->text = "before";
        s.menu->OnHoverChangeText(name);
        EXPECT_EQ(s.info->text, text) << name;
        // Each hover plays both entries named "Button Hover", so the count is 2 after the first
        // name and 22 after the eleventh.
        EXPECT_EQ(s.plays("Button Hover"), 2 * ++hovers) << name;  // two hover entries
    }
    // Near misses: "LoadSlot" lacks the space and "start" the capital, so names are matched
    // exactly. The line keeps its marker, yet the sound still plays, taking the count from 22 to
    // 30.
    for (const char* other : {"LoadSlot", "start", "", "Back"}) {
        s.info->text = "before";
        s.menu->OnHoverChangeText(other);
        EXPECT_EQ(s.info->text, "before") << other;
        EXPECT_EQ(s.plays("Button Hover"), 2 * ++hovers) << other;
    }
}

TEST(MainMenuButtons, SceneAndShopFadeToTheirScenesAndQuitEndsTheRun) {
    const std::pair<void (MainMenuController::*)(), const char*> rows[] = {
        {&MainMenuController::SceneSelect, "Select"}, {&MainMenuController::ShopSelect, "Shop"}};
    // Each button gets its own menu, because pressing it leaves the scene.
    for (const auto& [button, target] : rows) {
        MainMenu s;
        // The opening fade has to be over before the button starts its own.
        s.frames(65);
        ((*s.menu).*button)();
        EXPECT_EQ(s.plays("Button Click"), 1) << target;
        // Half of the fade to the target. The 32 further frames bring it to 62, past its one
        // second and the load that follows.
        s.frames(30);
        EXPECT_EQ(s.rt.activeSceneName(), "Main Menu") << "still fading";
        s.frames(32);
        EXPECT_EQ(s.rt.activeSceneName(), target);
    }
    MainMenu s;
    EXPECT_FALSE(s.rt.quitRequested());
    s.menu->ExitApplication();
    // Unlike the two scene buttons, quitting waits for no fade.
    EXPECT_TRUE(s.rt.quitRequested());
    EXPECT_EQ(s.plays("Button Click"), 1);
}

TEST(MainMenuButtons, ThePointerShowsUnlessTheMenuHidesIt) {
    for (const bool hide : {false, true}) {
        MainMenu s;
        s.menu->HideCursor = hide;
        s.menu->ToggleCursor();
        EXPECT_EQ(s.ui().cursorVisible(), !hide);
    }
}

TEST(MainMenuButtons, SetInputButtonSelectsTheButtonHalfASecondLater) {
    MainMenu s;
    // This menu scene has no event system of its own, so one is added here to receive the
    // selection.
    EventSystem& events = s.eventSystem();
    SceneObject& slot = s.rt.createObject("Slot1");
    s.menu->SetInputButton(&slot);
    // 28 frames fall just short of half a second and 32 in all are just past it, which pins the
    // delay from both sides.
    s.frames(28);
    EXPECT_EQ(events.selected(), nullptr);
    s.frames(4);
    EXPECT_EQ(events.selected(), &slot);
}

// A selection of `levels` tiles, `perPage` a page.
struct Selection : MenuFixture {
    Ref<MainMenuSceneSelection> selection;
    Ref<Button> next, previous;
    Ref<EventSystem> events;
    // Builds the tile template, the paging buttons and one entry per level, then loads the scene
    // and runs a frame so that the selection creates its tiles. Levels are registered as "L1",
    // "L2" and so on, the names the entries carry.
    Selection(int levels, int perPage) {
        scene("Select", [this, levels, perPage] {
            // The tile template is level data: it goes with the scene.
            SceneObject& tile = rt.createObject("Tile", &rt.levelTemplates());
            tile.addComponent<Button>();
            // LevelTile is an alias for Corvane::SceneObject, a component, because the platform's
            // own SceneObject has the same short name.
            auto& t = tile.addComponent<LevelTile>();
            t.SceneNameText = &rt.createObject("Name", &tile).addComponent<Text>();
            t.SceneCountText = &rt.createObject("Count", &tile).addComponent<Text>();
            t.SceneImage = &tile.addComponent<Image>();
            events = &eventSystem();
            SceneObject& o = rt.createObject("Selection");
            auto& sel = o.addComponent<MainMenuSceneSelection>();
            // The page size must be set while the scene is being built, before the selection
            // starts and lays out its first page.
            sel.MaxAllowedSceneObjects = perPage;
            sel.SceneObjectPrefab = &t;
            sel.SceneObjectsContainer = &rt.createObject("Tiles", &o);
            next = &rt.createObject("Next", &o).addComponent<Button>();
            previous = &rt.createObject("Previous", &o).addComponent<Button>();
            sel.NextButton = next;
            sel.PreviousButton = previous;
            for (int i = 0; i < levels; ++i) {
                Corvane::MainMenuSceneObject entry;
                // The shown name and the build name differ on purpose ("Level 1" and "L1"), so a
                // tile that loads by its display name would fail.
                entry.SceneNameToDisplay = "Level " + std::to_string(i + 1);
                entry.SceneNameInBuildSettings = "L" + std::to_string(i + 1);
                sel.MainMenuSceneObject.push_back(entry);
            }
            selection = &sel;
        });
        for (int i = 0; i < levels; ++i) scene("L" + std::to_string(i + 1), [this] { rt.createObject("Ground"); });
        scene("Main Menu", [] {});
        load("Select");
        frames(1);
    }
    // The numbers shown on the visible tiles.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // The list holds the tiles of every page; paging only switches them on and off, so the
        // active ones make up the current page.
        for (const auto& tile : selection->AllSceneObjects)
            if (tile && tile->activeSelf()) out.push_back(tile->getComponent<LevelTile>()->SceneCountText->text);
        return out;
    }
};

using Tiles = std::vector<std::string>;

TEST(SceneSelectionPaging, SevenLevelsAtThreeAPageWalkForwardThenBack) {
    Selection s(7, 3);
    EXPECT_EQ(s.shown(), (Tiles{"1", "2", "3"}));
    // Seven levels at three a page give pages of 3, 3 and 1. The repeated rows press beyond the
    // last and the first page, where the tiles must stay as they are.
    const std::pair<bool, Tiles> steps[] = {
        {true, {"4", "5", "6"}},  {true, {"7"}},          {true, {"7"}},
        {false, {"4", "5", "6"}}, {false, {"1", "2", "3"}}, {false, {"1", "2", "3"}},
    };
    int clicks = 0;
    for (const auto& [forward, expected] : steps) {
        (forward ? s.next : s.previous)->click();
        EXPECT_EQ(s.shown(), expected) << "after click " << clicks;
        // The sound plays on every press, even one that cannot turn the page, so six presses give
        // six clicks.
        EXPECT_EQ(s.plays("Button Click"), ++clicks);
    }
}

TEST(SceneSelectionPaging, PagesThatDivideTheLevelsAndASinglePage) {
    // 6 at 3 must not offer an empty third page's worth of tiles, 2 at 3 has a single page that
    // Next leaves alone, and 4 at 1 moves by one tile.
    struct Case {
        int levels, perPage;
        Tiles first, second;
    } cases[] = {
        {6, 3, {"1", "2", "3"}, {"4", "5", "6"}},
        {2, 3, {"1", "2"}, {"1", "2"}},
        {4, 1, {"1"}, {"2"}},
    };
    for (const Case& c : cases) {
        Selection s(c.levels, c.perPage);
        EXPECT_EQ(s.shown(), c.first) << c.levels << "/" << c.perPage;
        // Calls the handlers directly; the walk above goes through the buttons and so covers their
        // wiring.
        s.selection->OnNextButtonClick();
        EXPECT_EQ(s.shown(), c.second) << c.levels << "/" << c.perPage;
        s.selection->OnPreviousButtonClick();
        EXPECT_EQ(s.shown(), c.first) << c.levels << "/" << c.perPage;
    }
}

TEST(SceneSelectionTiles, TilesAreNumberedFromOneNameTheirLevelAndTheFirstIsSelected) {
    Selection s(3, 3);
    ASSERT_EQ(s.selection->AllSceneObjects.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const LevelTile& tile = *s.selection->AllSceneObjects[i]->getComponent<LevelTile>();
        EXPECT_EQ(tile.SceneNameText->text, "Level " + std::to_string(i + 1));
        EXPECT_EQ(tile.SceneCountText->text, std::to_string(i + 1));
        EXPECT_EQ(tile.sceneToLoad(), "L" + std::to_string(i + 1));
        // Each entry keeps a link to the tile made for it, in the same order as the list of tiles.
        EXPECT_EQ(s.selection->MainMenuSceneObject[i].mySceneObject.get(), s.selection->AllSceneObjects[i].get());
    }
    // Something has to be selected from the start, so that the page can be used without a pointer.
    EXPECT_EQ(s.events->selected(), s.selection->AllSceneObjects[0].get());
    // One hover on a tile and one on the selection, each playing two entries, add up to 4.
    s.selection->AllSceneObjects[2]->getComponent<LevelTile>()->OnSceneObjectHover();
    s.selection->OnButtonHover();
    EXPECT_EQ(s.plays("Button Hover"), 4) << "the selection's hover sound, both entries, twice";
}

TEST(SceneSelectionTiles, ATileForgetsTheSavedSlotAtOnceAndStartsItsLevelAfterTheFade) {
    Selection s(3, 3);
    s.frames(65);
    // Stands for a slot used earlier. Choosing a level must drop it at once.
    s.prefs().setString("LastSavedKey", "Slot1");
    ASSERT_TRUE(MainMenuAudioManager::Instance);
    // Index 1 is the second tile, which loads "L2".
    s.selection->AllSceneObjects[1]->getComponent<Button>()->click();
    EXPECT_FALSE(s.prefs().hasKey("LastSavedKey")) << "before the scene loads";
    EXPECT_EQ(s.plays("Button Click"), 1);
    // The manager goes within one frame of the click, long before the fade ends; the scene changes
    // only after the 62 further frames.
    s.frames(1);
    EXPECT_FALSE(MainMenuAudioManager::Instance) << "a level is starting";
    s.frames(62);
    EXPECT_EQ(s.rt.activeSceneName(), "L2");
}

TEST(SceneSelectionTiles, BackGoesToTheSceneNamedMainMenu) {
    Selection s(3, 3);
    s.frames(65);
    s.selection->OnMainMenuClick();
    s.frames(62);
    EXPECT_EQ(s.rt.activeSceneName(), "Main Menu");
    // The "Main Menu" scene registered here is empty and starts no controller, so the manager
    // found now must have come across from the selection.
    EXPECT_TRUE(MainMenuAudioManager::Instance) << "the menus keep their music";
}

}  // namespace
