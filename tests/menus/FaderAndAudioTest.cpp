// The menus' fader and audio manager: fades, the event system during a fade, the one manager
// that survives menu loads until a level starts.
#include <gtest/gtest.h>

#include "menus/MainMenuController.h"
#include "persistence/LoadSlotsHelper.h"
#include "menus/MenuFixture.h"

using namespace platform;
using namespace Corvane;
using menutest::MenuFixture;

namespace {

// A menu scene: an event system, a button "Go", and the main menu controller, whose start
// makes the fader and the audio manager from the resources.
struct MenuScene : MenuFixture {
    Ref<EventSystem> events;
    Ref<Button> go;
    int goClicks = 0;
    // Runs again on each load of "Main Menu", so events and go are pointed at the new scene's
    // objects and not left on destroyed ones.
    void buildMenu() {
        events = &eventSystem();
        SceneObject& menu = rt.createObject("Menu");
        menu.addComponent<MainMenuController>();
        SceneObject& button = rt.createObject("Go", &menu);
        button.addComponent<UiRect>();
        button.addComponent<Image>();
        go = &button.addComponent<Button>();
        // The listener captures the fixture and counts real clicks, which lets a test tell a
        // button that was found from one that reacted.
        go->onClick.addListener([this] { ++goClicks; });
    }
    // Scenes must be in the catalogue before load looks them up by name. The single frame
    // afterwards lets the controller start, which creates the fader and the audio manager.
    MenuScene() {
        scene("Main Menu", [this] { buildMenu(); });
        scene("Level", [this] { rt.createObject("Ground"); });
        load("Main Menu");
        frames(1);
    }
    // Reads the current instance on each call, since a later fader takes the place of an earlier
    // one. It needs a menu that has already started.
    MainMenuFader& fader() { return *MainMenuFader::Instance; }
};

TEST(MenuFader, AMenuStartsBlackAndFadesInOverOneSecondWithNoButtonPressableMeanwhile) {
    MenuScene s;
    ASSERT_TRUE(MainMenuFader::Instance) << "made from the \"Fader\" resource";
    EXPECT_FALSE(s.events->enabled());
    EXPECT_GT(s.fader().alpha(), 0.9f);
    EXPECT_FALSE(s.click("Go")) << "a click during a fade does nothing";
    // With the constructor's frame this makes 59, just short of the one-second fade; the three
    // frames below carry it past the end.
    s.frames(58);
    EXPECT_FALSE(s.events->enabled());
    EXPECT_GT(s.fader().alpha(), 0.0f);
    s.frames(3);
    EXPECT_EQ(s.fader().alpha(), 0.0f) << "lands exactly on the target";
    EXPECT_FALSE(s.fader().BlackFader->enabled()) << "a clear fader is switched off";
    EXPECT_TRUE(s.events->enabled());
    EXPECT_TRUE(s.click("Go"));
    // One click and not two: the press made during the fade was dropped, not held back until the
    // events returned.
    EXPECT_EQ(s.goClicks, 1);
}

TEST(MenuFader, AFadeOfNoDurationLandsAndGivesTheEventsBackInTheSameFrame) {
    // Zero and a negative duration must both end at once. No frame is run between starting the
    // routine and the checks, so the whole fade has to finish inside startRoutine.
    for (const float duration : {0.0f, -1.0f}) {
        MenuScene s;
        // Lets the opening fade finish first; otherwise it would still be changing the alpha and
        // the event system.
        s.frames(70);
        auto& menu = *s.rt.find("Menu")->getComponent<MainMenuController>();
        menu.startRoutine(s.fader().Fade(0.6f, duration));
        EXPECT_FLOAT_EQ(s.fader().alpha(), 0.6f) << duration;
        EXPECT_TRUE(s.events->enabled()) << duration;
        // At 0.6 the image must stay on to be seen; only the fade to 0 below switches it off.
        EXPECT_TRUE(s.fader().BlackFader->enabled()) << duration;
        menu.startRoutine(s.fader().Fade(0.0f, duration));
        EXPECT_EQ(s.fader().alpha(), 0.0f) << duration;
        EXPECT_FALSE(s.fader().BlackFader->enabled()) << duration;
    }
}

TEST(MenuFader, FadeToSceneRisesToBlackThenLoadsTheScene) {
    MenuScene s;
    s.frames(70);
    auto& menu = *s.rt.find("Menu")->getComponent<MainMenuController>();
    // The constructor has already loaded a scene, so the check below compares against this count
    // and expects exactly one more.
    const int loads = s.rt.sceneLoadCount();
    menu.startRoutine(s.fader().FadeToScene(1.0f, "Level"));
    // Thirty frames are half of the one-second fade, hence an alpha near 0.5 with the old scene
    // still active. The 32 further frames cover the rest and the load.
    s.frames(30);
    EXPECT_NEAR(s.fader().alpha(), 0.5f, 0.05f);
    EXPECT_FALSE(s.events->enabled());
    EXPECT_EQ(s.rt.activeSceneName(), "Main Menu");
    s.frames(32);
    EXPECT_EQ(s.rt.activeSceneName(), "Level");
    EXPECT_EQ(s.rt.sceneLoadCount(), loads + 1);
}

TEST(MenuFader, ANewFaderReplacesTheEarlierOneWhoseObjectIsDestroyed) {
    MenuScene s;
    // A Ref and not a plain reference, because the test must see it turn false when the fader's
    // object is destroyed.
    Ref<MainMenuFader> first = MainMenuFader::Instance.ref();
    SceneObject& other = s.rt.createObject("Second Fader");
    auto& second = other.addComponent<MainMenuFader>();
    s.frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(MainMenuFader::Instance.get(), &second);
    EXPECT_FALSE(s.rt.log().contains("a second instance")) << "replacing is the rule, not an error";
}

TEST(MenuAudio, TheManagerLoopsItsMusicAndANewcomerDestroysItself) {
    MenuScene s;
    ASSERT_TRUE(MainMenuAudioManager::Instance);
    MainMenuAudioManager& manager = *MainMenuAudioManager::Instance;
    EXPECT_EQ(s.plays("Main Menu"), 1);
    // Indices follow the order of the fixture's entries: 0 is the music, 1 the click, 2 and 3 the
    // two hover sounds.
    const AudioSource* music = manager.audioDatas[0]._mySource.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FALSE(manager.audioDatas[1]._mySource->loop) << "only the music entry loops";
    // The pitch is drawn from the entry's own range, 1.0 to 3.0 for the music, so only the bounds
    // can be checked.
    EXPECT_GE(music->pitch, 1.0f);
    EXPECT_LE(music->pitch, 3.0f);

    // Cloning the resource is how a second manager comes into being. The Ref is taken before the
    // frame runs, since the plain reference must not be used once the newcomer has destroyed
    // itself.
    SceneObject& copy = s.rt.clone(*s.rt.resource("AudioManager"));
    Ref<SceneObject> newcomer(&copy);
    s.frames(1);
    EXPECT_FALSE(newcomer);
    EXPECT_EQ(MainMenuAudioManager::Instance.get(), &manager);
    EXPECT_EQ(s.plays("Main Menu"), 1) << "the newcomer plays nothing";
}

TEST(MenuAudio, EveryEntryOfANameReplaysAtItsOwnPitchAndOnlyWhenTheManagerExists) {
    MenuScene s;
    MainMenuAudioManager& manager = *MainMenuAudioManager::Instance;
    // Repeats because each request draws new pitches. The ranges 0.5 to 0.8 and 1.2 to 1.5 do not
    // overlap, so an entry using the other's range would fail. Twenty requests times two entries
    // give the 40 plays below.
    for (int i = 0; i < 20; ++i) {
        playMenuSound("Button Hover");
        const float low = manager.audioDatas[2]._mySource->pitch, high = manager.audioDatas[3]._mySource->pitch;
        ASSERT_GE(low, 0.5f);
        ASSERT_LE(low, 0.8f);
        ASSERT_GE(high, 1.2f);
        ASSERT_LE(high, 1.5f);
    }
    EXPECT_EQ(s.plays("Button Hover"), 40) << "both entries, every request";
    EXPECT_EQ(s.plays("Button Click"), 0);
    // Silences every source at once, while the object itself goes only with the next frame. That
    // is why the volumes can still be read through manager here, but not after frames(1).
    manager.DestroyAudioManager();
    for (std::size_t i = 0; i < manager.audioDatas.size(); ++i)
        EXPECT_EQ(manager.audioDatas[i]._mySource->volume, 0.0f) << i;
    s.frames(1);
    EXPECT_FALSE(MainMenuAudioManager::Instance);
    // With no manager left the request is simply ignored, and the count stays at 40.
    playMenuSound("Button Hover");
    EXPECT_EQ(s.plays("Button Hover"), 40);
}

TEST(MenuAudio, TheManagerSurvivesMenuLoadsDiesWhenALevelStartsAndComesBackWithItsMusic) {
    MenuScene s;
    Ref<MainMenuAudioManager> first = MainMenuAudioManager::Instance.ref();
    // Loads the same scene again, so its controller starts a second time while a manager already
    // exists; the play count of 1 shows that no second one took over.
    s.load("Main Menu");
    s.frames(2);
    EXPECT_TRUE(first) << "kept alive across a menu load";
    EXPECT_EQ(MainMenuAudioManager::Instance.get(), first.get());
    EXPECT_EQ(s.plays("Main Menu"), 1) << "the music goes on, not restarted";

    first->DestroyAudioManager();  // what starting a level does
    s.load("Level");
    s.frames(2);
    EXPECT_FALSE(MainMenuAudioManager::Instance);
    s.load("Main Menu");
    s.frames(2);
    ASSERT_TRUE(MainMenuAudioManager::Instance);
    EXPECT_NE(MainMenuAudioManager::Instance.get(), first.get());
    // One play for each manager: the first one's music and that of the manager made on the return
    // to the menu.
    EXPECT_EQ(s.plays("Main Menu"), 2);
}

TEST(MenuAudio, ALoadSlotClickSilencesAndDestroysTheManagerBeforeTheLevelStarts) {
    MenuScene s;
    // The slot finds its scene under its SlotKey followed by "_LoadedScene", so this one key is
    // enough to make Slot1 loadable.
    s.prefs().setString("Slot1_LoadedScene", "Level");
    SceneObject& slot = s.rt.createObject("Slot1");
    auto& load = slot.addComponent<LoadSlotsHelper>();
    load.SlotKey = "Slot1";
    s.frames(1);
    MainMenuAudioManager& manager = *MainMenuAudioManager::Instance;
    load.OnClick_LoadSlot();
    // Has to be read before the next frame, because the manager is destroyed by then and the
    // reference with it.
    for (const AudioData& entry : manager.audioDatas) EXPECT_EQ(entry._mySource->volume, 0.0f) << entry.ClipName;
    s.frames(2);
    EXPECT_EQ(s.rt.activeSceneName(), "Level");
    EXPECT_FALSE(MainMenuAudioManager::Instance);
    // The saved games reach the music through this pointer, so it must be cleared along with the
    // manager's own instance.
    EXPECT_FALSE(MenuMusic::Current);
    EXPECT_EQ(s.prefs().getString("LastSavedKey"), "Slot1");
}

TEST(MenuAudio, AnEmptySlotLeavesTheManagerPlaying) {
    MenuScene s;
    auto& load = s.rt.createObject("Slot2").addComponent<LoadSlotsHelper>();
    // Nothing is stored under "Slot2_LoadedScene", so the click must leave the music, the manager
    // and the scene as they are.
    load.SlotKey = "Slot2";
    s.frames(1);
    load.OnClick_LoadSlot();
    s.frames(2);
    EXPECT_TRUE(MainMenuAudioManager::Instance);
    EXPECT_EQ(s.rt.activeSceneName(), "Main Menu");
}

}  // namespace
