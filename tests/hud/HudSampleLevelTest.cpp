// The sample level's death-and-restart script, end to end through the runner.
#include <gtest/gtest.h>

#include <string>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::hasLine;
using testsupport::SampleRun;

namespace {

// Fixes the last argument to "hud" for the tests below. The qualified name reaches the support
// function; this wrapper has the same name.
testsupport::SampleRun playSample(const std::string& script, double seconds) {
    return testsupport::playSample(script, seconds, "hud");
}

}  // namespace

TEST(HudSampleLevel, AFatalFallBringsUpTheGameOverScreen) {
    SampleRun r = playSample("sample_death.input", 15.0);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "Fall Damage : 106")) << r.out;
    EXPECT_FALSE(hasLine(r.out, "(\"sample\")")) << "the early key press restarts nothing";
    EXPECT_EQ(counter(r.out, "deaths"), 1.0) << r.out;
    EXPECT_EQ(counter(r.out, "damage taken"), 106.0);

    const auto* screen = fields(r.state, "HUD Managers", "GameOver");
    // fields gives a pointer, so each lookup is asserted before it is dereferenced.
    ASSERT_TRUE(screen);
    EXPECT_EQ((*screen)["isGameOver"], true);
    EXPECT_EQ((*screen)["canRestart"], true);
    const auto* hud = fields(r.state, "HUD Canvas/HUD", "CanvasGroup");
    ASSERT_TRUE(hud);
    EXPECT_LT((*hud)["alpha"].get<double>(), 1e-3);
    const auto* gameOver = fields(r.state, "HUD Canvas/GameOver", "CanvasGroup");
    ASSERT_TRUE(gameOver);
    EXPECT_GT((*gameOver)["alpha"].get<double>(), 0.99);
    const auto* bar = fields(r.state, "HUD Canvas/HUD/HealthSlider", "Image");
    ASSERT_TRUE(bar);
    EXPECT_EQ((*bar)["fillAmount"].get<double>(), 0.0) << "health below zero reads as an empty bar";
    const auto* display = fields(r.state, "HUD Managers", "gc_PlayerHealthManager");
    ASSERT_TRUE(display);
    // 100 - 106 = -6: the display keeps the negative number, and only the bar's fill stops at 0.
    EXPECT_EQ((*display)["currentHealth"], -6);
}

TEST(HudSampleLevel, AKeyAfterThePromptReloadsTheLevel) {
    // The same script as in the fatal fall, run 3 s longer. At 15 s the prompt is up and nothing
    // has been reloaded; the key press that restarts the level falls between the two ends.
    SampleRun r = playSample("sample_death.input", 18.0);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "Game over: reloading scene 0 (\"sample\")")) << r.out;
    EXPECT_EQ(counter(r.out, "restarts"), 1.0) << r.out;

    const auto* screen = fields(r.state, "HUD Managers", "GameOver");
    ASSERT_TRUE(screen);
    EXPECT_EQ((*screen)["isGameOver"], false) << "the reloaded level starts fresh";
    const auto* player = fields(r.state, "Player", "CorvaneFPSController");
    ASSERT_TRUE(player);
    // Full health again, where the dead player stood at -6, shows that the player was built anew
    // and not just the screen reset.
    EXPECT_EQ((*player)["Health"]["currentHealth"], 100);
}

TEST(HudSampleLevel, TheWalkThroughEndsWithASurvivedFall) {
    SampleRun r = playSample("sample.input", 20.0);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "Fall Damage : 57")) << r.out;
    // This fall takes 57 of 100, so it counts as damage but not as a death, and 43 must be left.
    EXPECT_EQ(counter(r.out, "deaths"), 0.0) << r.out;
    EXPECT_EQ(counter(r.out, "damage taken"), 57.0);
    const auto* player = fields(r.state, "Player", "CorvaneFPSController");
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["Health"]["currentHealth"], 43);
}
