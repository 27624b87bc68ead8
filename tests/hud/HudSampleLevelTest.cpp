// The sample level's death-and-restart script, end to end through the runner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/level/Runner.h"

namespace {

struct SampleRun {
    int code = -1;
    std::string out, err;
    nlohmann::json state;
};

SampleRun playSample(const std::string& script, double seconds) {
    // One file per run: ctest runs the tests of this file in parallel.
    const std::string statePath = std::string(CORVANE_BINARY_DIR) + "/hud_state_" + script + "_" +
                                  std::to_string(static_cast<int>(seconds)) + ".json";
    platform::RunOptions o;
    o.level = "sample";
    o.inputFile = std::string(CORVANE_SOURCE_DIR) + "/levels/" + script;
    o.seconds = seconds;
    o.prefs = ":memory:";
    o.quiet = true;
    o.levelsDir = std::string(CORVANE_SOURCE_DIR) + "/levels";
    o.stateOut = statePath;
    o.registerGame = &Corvane::registerGameComponents;
    o.project = Corvane::projectSettings();
    std::ostringstream out, err;
    SampleRun r;
    r.code = platform::runLevel(o, out, err);
    r.out = out.str();
    r.err = err.str();
    std::ifstream in(statePath);
    if (in) r.state = nlohmann::json::parse(in, nullptr, false);
    return r;
}

// The fields of the first component of `type` on the object at `path`.
const nlohmann::json* fields(const nlohmann::json& state, const std::string& path, const std::string& type) {
    if (!state.contains("objects")) return nullptr;
    for (const auto& o : state["objects"])
        if (o.value("path", "") == path)
            for (const auto& c : o["components"])
                if (c.value("type", "") == type) return &c["fields"];
    return nullptr;
}

bool hasLine(const std::string& out, const std::string& text) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    return false;
}

// A run counter of the summary ("deaths            1"), or -1 when it is missing.
double counter(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + " ", 0) == 0) return std::stod(line.substr(name.size()));
    return -1;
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
    EXPECT_EQ((*display)["currentHealth"], -6);
}

TEST(HudSampleLevel, AKeyAfterThePromptReloadsTheLevel) {
    SampleRun r = playSample("sample_death.input", 18.0);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "Game over: reloading scene 0 (\"sample\")")) << r.out;
    EXPECT_EQ(counter(r.out, "restarts"), 1.0) << r.out;

    const auto* screen = fields(r.state, "HUD Managers", "GameOver");
    ASSERT_TRUE(screen);
    EXPECT_EQ((*screen)["isGameOver"], false) << "the reloaded level starts fresh";
    const auto* player = fields(r.state, "Player", "CorvaneFPSController");
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["Health"]["currentHealth"], 100);
}

TEST(HudSampleLevel, TheWalkThroughEndsWithASurvivedFall) {
    SampleRun r = playSample("sample.input", 20.0);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLine(r.out, "Fall Damage : 57")) << r.out;
    EXPECT_EQ(counter(r.out, "deaths"), 0.0) << r.out;
    EXPECT_EQ(counter(r.out, "damage taken"), 57.0);
    const auto* player = fields(r.state, "Player", "CorvaneFPSController");
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["Health"]["currentHealth"], 43);
}
