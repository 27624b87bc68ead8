// The viewer runs the runner's simulation, and drawing never changes it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ViewerRun.h"
#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/DebugLines.h"

using namespace viewertest;

namespace {

struct Script {
    const char* input;
    double seconds;
    bool verbose;
};

// The three shipped play-throughs: desktop walk and fall, touch only, death and restart.
const Script kScripts[] = {
    {"sample.input", 20, true},
    {"sample_touch.input", 12, true},
    {"sample_death.input", 18, false},
};

TEST(ViewerSimulation, SameLogAndStateAsTheRunnerForEveryShippedScript) {
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.input);
        // One set of options feeds both runs, and the state goes to two different files, so equal
        // results cannot come from reading the same file twice.
        platform::RunOptions run = sampleRun(s.input, s.seconds);
        run.verbose = s.verbose;
        RunResult headless = runHeadless(run, "runner-state.json");
        viewer::ViewerOptions v;
        v.run = run;
        RunResult viewed = runViewer(v, "viewer-state.json");
        ASSERT_EQ(headless.code, 0) << headless.errors;
        ASSERT_EQ(viewed.code, 0) << viewed.errors;
        // Two empty logs would also be equal, so the summary heading shows that the runner really
        // logged a run.
        EXPECT_NE(headless.log.find("== summary =="), std::string::npos);
        EXPECT_EQ(viewed.log, headless.log);
        EXPECT_EQ(viewed.state, headless.state);
    }
}

TEST(ViewerSimulation, EveryOverlayOnLogsTheSameAsAllOff) {
    platform::RunOptions run = sampleRun("sample.input", 10);
    run.verbose = true;
    viewer::ViewerOptions on;
    on.run = run;
    on.drawEveryFrame = true;
    // Copied after drawEveryFrame is set, so both runs draw each frame and differ in the overlays
    // alone.
    viewer::ViewerOptions off = on;
    off.overlays = viewer::Overlays::none();
    // Drawn from above, so every collider and overlay is in view, and from the player's eye.
    viewer::ViewerOptions above = on;
    above.freeFly = true;
    above.freeCamera.position = {5, 22, -14};
    above.freeCamera.pitch = 55;
    RunResult a = runViewer(on, "overlays-on.json");
    RunResult b = runViewer(off, "overlays-off.json");
    RunResult c = runViewer(above, "overlays-above.json");
    ASSERT_EQ(a.code, 0) << a.errors;
    ASSERT_EQ(b.code, 0) << b.errors;
    ASSERT_EQ(c.code, 0) << c.errors;
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(c.log, b.log);
    EXPECT_EQ(c.state, b.state);
    // And drawing every frame changes nothing against no drawing at all.
    RunResult headless = runHeadless(run, "overlays-runner.json");
    // With a and c already equal to b, this one comparison ties all three drawn runs to the
    // undrawn one.
    EXPECT_EQ(b.log, headless.log);
    EXPECT_EQ(b.state, headless.state);
}

// Each row spoils one option and leaves the others usable, so the refusal has a single cause. A
// refusal means exit code 2, a message in the error stream and an empty log.
TEST(ViewerSimulation, BadOptionsAreRefusedBeforeAWindowOpens) {
    struct Case {
        const char* what;
        int width, height;
        const char* input;
    } cases[] = {
        {"tiny size", 10, 720, "sample.input"},
        {"huge size", 1280, 100000, "sample.input"},
        {"missing script", 1280, 720, "no-such-script.input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewer::ViewerOptions v;
        v.run = sampleRun(c.input, 1);
        v.width = c.width;
        v.height = c.height;
        RunResult r = runViewer(v, "bad.json");
        EXPECT_EQ(r.code, 2);
        EXPECT_FALSE(r.errors.empty());
        EXPECT_EQ(r.log, "");
    }
}

}  // namespace

namespace {

// Walks its agent to a goal behind a wall, draws its sight line, and logs where it is.
struct Walker : platform::Component {
    platform::Vec3 goal{4, 0, 4};
    float timer = 0;
    // Needs a NavAgent on the same object, which the level below places beside it.
    void onStart() override { object().getComponent<platform::NavAgent>()->setDestination(goal); }
    void onFrame() override {
        auto& debug = runtime().service<platform::DebugLines>();
        // Drawn before the timer's early return, so each frame has shapes to draw, not just the
        // frames that log.
        debug.drawLine(object().position(), goal, platform::Color::red());
        debug.drawWireSphere(object().position(), 1.5f);
        timer += runtime().time().delta();
        if (timer < 0.5f) return;
        // Subtracting keeps the remainder: a timer at 0.51 goes on from 0.01, so the log times do
        // not drift.
        timer -= 0.5f;
        platform::Vec3 p = object().position();
        runtime().log().info(fmt::format("walker at {:.3f} {:.3f} {:.3f}", p.x, p.y, p.z));
    }
    PLATFORM_TYPE(Walker) { FIELD(goal); }
};

// The wall spans x -4 to 4 at z 0, and the straight line from (-3, -4) to (4, 4) meets it at x
// 0.5, so the agent has to go round an end, over the 2 m of floor left there. The trigger zone
// covers 2 to 4 in x and z, with the goal at its corner.
constexpr const char* kAgentLevel = R"({
  "geometry": [
    {"kind": "box", "name": "Floor", "center": [0, -0.5, 0], "size": [12, 1, 12]},
    {"kind": "box", "name": "Wall", "center": [0, 1, 0], "size": [8, 2, 0.4]}],
  "objects": [
    {"name": "Walker", "position": [-3, 0, -4], "components": [
      {"type": "NavAgent", "fields": {"speed": 2}},
      {"type": "CapsuleCollider", "fields": {"height": 1.8, "radius": 0.4}},
      {"type": "Walker"}]},
    {"name": "Zone", "position": [3, 1, 3], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]}
  ]})";

TEST(ViewerSimulation, DrawingAgentsPathsAndDebugShapesEveryFrameLeavesTheRunAsTheRunnerHasIt) {
    const std::string level = scratch("agent-level.json").string();
    // The temporary stream closes at the end of this statement, so the level is fully written
    // before a run opens it.
    std::ofstream(level) << kAgentLevel;
    platform::RunOptions run = sampleRun("", 6);
    run.level = level;
    // Replaces the game's registration from sampleRun, so that the level's "Walker" type can be
    // found.
    run.registerGame = [](platform::Registry& r) { r.add<Walker>(); };
    RunResult headless = runHeadless(run, "agent-runner.json");
    ASSERT_EQ(headless.code, 0) << headless.errors;
    // Without this, a walker that never logged would leave the comparison nothing to tell apart.
    ASSERT_NE(headless.log.find("walker at"), std::string::npos);
    viewer::ViewerOptions v;
    v.run = run;
    v.drawEveryFrame = true;
    v.freeFly = true;
    v.freeCamera.position = {0, 14, -10};
    v.freeCamera.pitch = 55;
    RunResult viewed = runViewer(v, "agent-viewer.json");
    ASSERT_EQ(viewed.code, 0) << viewed.errors;
    EXPECT_EQ(viewed.log, headless.log);
    EXPECT_EQ(viewed.state, headless.state);
}

}  // namespace
