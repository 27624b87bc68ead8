/*
 * Follows the game-over screen from hidden, through the fade-in and the restart prompt, to the
 * reload of the active scene. The scene builder records each load and builds the scene afresh, so
 * tests can see both which index was asked for and that the old objects are gone. Input goes
 * through a scripted source, and the timings rest on the prompt appearing about 4 s after the
 * screen is enabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GameScene.h"
#include "platform/Stats.h"
#include "platform/input/InputHost.h"

using namespace platform;
using testsupport::GameScene;

namespace {

// A game-over scene in a catalogue whose active level has build index 2; loads are recorded
// and rebuild the scene, as a level reload does.
struct ReloadableScene {
    GameScene s{[] {
        testsupport::GameSceneOptions o;
        o.player = false;
        return o;
    }()};
    std::vector<int> loaded;
    ReloadableScene() {
        s.rt.catalogue().add({"Main Menu", 0, ""});
        s.rt.catalogue().add({"Level", 2, ""});
        s.rt.setActiveScene({"Level", 2, ""});
        // The builder keeps a pointer to this struct, so an instance must stay where it was
        // constructed while its runtime can still load. The index is noted before the rebuild
        // replaces the references in s.
        s.rt.setSceneBuilder([this](Runtime&, const SceneEntry& e) {
            loaded.push_back(e.buildIndex);
            s.build();
            return true;
        });
    }
};

enum class Press { Key, MouseButton, NamedButton, NewTouch };

// Holds the input for one frame and leaves it released for another, so each call is one fresh
// press that takes two frames.
void press(GameScene& s, Press how) {
    ScriptedInputSource& in = InputHost::source(s.input());
    switch (how) {
        case Press::Key: in.pressKey(KeyCode::Space); break;
        case Press::MouseButton: in.pressKey(KeyCode::Mouse0); break;
        case Press::NamedButton: in.pressButton("Jump"); break;
        case Press::NewTouch: in.touchBegin(0, {300.0f, 200.0f}); break;
    }
    s.frames(1);
    switch (how) {
        case Press::Key: in.releaseKey(KeyCode::Space); break;
        case Press::MouseButton: in.releaseKey(KeyCode::Mouse0); break;
        case Press::NamedButton: in.releaseButton("Jump"); break;
        case Press::NewTouch: in.touchEnd(0); break;
    }
    s.frames(1);
}

}  // namespace

TEST(GameOver, HidesTheScreenAndThePromptAtCreation) {
    ReloadableScene r;
    EXPECT_EQ(Corvane::GameOver::Instance.get(), r.s.gameOver.get());
    EXPECT_FALSE(r.s.gameOverUi->object().activeSelf());
    EXPECT_EQ(r.s.gameOverUi->alpha(), 0.0f);
    EXPECT_FALSE(r.s.restartText->activeSelf());
    EXPECT_FALSE(r.s.gameOver->isGameOver);
}

TEST(GameOver, FadesInAndIgnoresPressesUntilThePromptShows) {
    ReloadableScene r;
    GameScene& s = r.s;
    s.gameOver->EnableGameOver();
    EXPECT_TRUE(s.gameOver->isGameOver);
    EXPECT_TRUE(s.gameOverUi->object().activeSelf());
    s.run(0.5);
    const float half = s.gameOverUi->alpha();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    s.run(0.6);
    EXPECT_GT(s.gameOverUi->alpha(), 0.99f);

    press(s, Press::Key);  // about 1.2 s
    s.run(2.5);
    press(s, Press::NewTouch);  // about 3.7 s
    EXPECT_TRUE(r.loaded.empty());
    EXPECT_FALSE(s.restartText->activeSelf());
    EXPECT_FALSE(s.gameOver->canRestartNow());
    // The runs add up to 0.5 + 0.6 + 2.5 + 0.45 = 4.05 s and the two presses add four frames,
    // which puts both presses before the 4 s mark and the checks below after it.
    s.run(0.45);  // past 4 s
    EXPECT_TRUE(s.restartText->activeSelf());
    EXPECT_TRUE(s.gameOver->canRestartNow());
}

TEST(GameOver, TheFirstPressAfterThePromptReloadsTheActiveSceneByIndex) {
    for (Press how : {Press::Key, Press::MouseButton, Press::NamedButton, Press::NewTouch}) {
        SCOPED_TRACE(static_cast<int>(how));
        ReloadableScene r;
        r.s.gameOver->EnableGameOver();
        r.s.run(4.2);
        ASSERT_TRUE(r.s.gameOver->canRestartNow());
        // The rebuild puts a new object into r.s.gameOver, so the old one needs its own reference,
        // which turns false once that object is destroyed.
        Ref<Corvane::GameOver> old = r.s.gameOver;
        press(r.s, how);
        ASSERT_EQ(r.loaded, std::vector<int>{2});
        EXPECT_EQ(r.s.rt.activeSceneIndex(), 2);
        EXPECT_FALSE(old) << "the old scene is gone";
        ASSERT_TRUE(Corvane::GameOver::Instance);
        EXPECT_FALSE(Corvane::GameOver::Instance->isGameOver) << "the reload starts a fresh screen";
        EXPECT_TRUE(r.s.rt.log().contains("Game over: reloading scene 2 (\"Level\")"));
        EXPECT_EQ(r.s.rt.service<Stats>().get("restarts"), 1.0);
    }
}

TEST(GameOver, EnableGameOverRunsOnce) {
    ReloadableScene r;
    GameScene& s = r.s;
    s.gameOver->EnableGameOver();
    s.run(3.0);
    s.gameOver->EnableGameOver();
    // This is 3.0 + 1.2 = 4.2 s after the first call but just 1.2 s after the second, so a
    // restarted timer would still hide the prompt.
    s.run(1.2);
    EXPECT_TRUE(s.gameOver->canRestartNow()) << "the prompt timer is not restarted by a second call";
}
