/*
 * Counts the footstep clips a scene's audio records to pin down which list is used, how far apart
 * the steps are and what silences them. The tests share one set-up function: a scene is built, one
 * frame lets the player start up, then the state and the delay are written by hand and more frames
 * run. The results are read from the recorded plays and their times, not from the loop itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameScene.h"

using namespace platform;
using namespace Corvane;
using testsupport::GameScene;
using testsupport::GameSceneOptions;

namespace {

// A player without a capsule: movement and the state machine stand still, so a test sets the
// state and the interval by hand and watches the footstep loop alone.
GameSceneOptions footstepPlayer() {
    GameSceneOptions o;
    o.capsule = false;
    o.setupPlayer = [](CorvaneFPSController& c) {
        // One clip per list, so the name of a recorded play tells which list was chosen.
        c.Locomotion.FootStepSounds_Slow = {testsupport::makeClip("slow")};
        c.Locomotion.FootStepSounds_Fast = {testsupport::makeClip("fast")};
    };
    return o;
}

void walkAt(GameScene& s, PlayerStates state, float delay) {
    s.controller->Locomotion.CurrentPlayerState = state;
    s.controller->Locomotion.footSoundDelay = delay;
}

// Differences between neighbouring times: 1, 3, 3.5 gives 2, 0.5. The result is one shorter than
// the input; an empty or single-entry list gives an empty result.
std::vector<double> gaps(const std::vector<double>& times) {
    std::vector<double> out;
    for (std::size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
    return out;
}

TEST(PlayerCoreFootsteps, TheStateChoosesTheListAndIdleDeadOrAirbornePlayNothing) {
    struct Row {
        PlayerStates state;
        int health;
        const char* clip;  // nullptr: nothing plays
    };
    const Row rows[] = {
        {PlayerStates::Walking, 100, "slow"},  {PlayerStates::Crouching, 100, "slow"},
        {PlayerStates::Running, 100, "fast"},  {PlayerStates::Idle, 100, nullptr},
        {PlayerStates::Jumping, 100, nullptr}, {PlayerStates::Landing, 100, nullptr},
        {PlayerStates::Walking, 0, nullptr},   {PlayerStates::Running, -10, nullptr},
    };
    for (const Row& r : rows) {
        GameScene s(footstepPlayer());
        // Start-up fills the current health from the configured one, so the row's health has to be
        // written after this frame.
        s.frames(1);
        s.controller->Health.currentHealth = r.health;
        walkAt(s, r.state, 0.25f);
        s.frames(120);
        const int slow = s.plays("slow"), fast = s.plays("fast");
        if (!r.clip) {
            EXPECT_EQ(slow + fast, 0) << enumName(r.state) << " health " << r.health;
        } else {
            // A delay of 0.25 means 0.5 s between steps. At sixty frames a second the 120 frames
            // last 2 s, room for about four steps; asking for 3 allows for where the first one
            // falls.
            EXPECT_GE(std::string(r.clip) == "slow" ? slow : fast, 3) << enumName(r.state);
            EXPECT_EQ(std::string(r.clip) == "slow" ? fast : slow, 0) << enumName(r.state);
            const float pitch = s.controller->Locomotion.footStepSource->pitch;
            EXPECT_GE(pitch, 1.0f);
            EXPECT_LE(pitch, 1.2f);
        }
    }
}

TEST(PlayerCoreFootsteps, IntervalIsTwiceTheDelayAndAChangeAppliesOneStepLate) {
    GameScene s(footstepPlayer());
    s.frames(1);
    walkAt(s, PlayerStates::Walking, 1.0f);  // 2 s between steps
    // The bound of 400 frames turns a silent loop into a failed assertion instead of a hang.
    for (int i = 0; i < 400 && s.plays("slow") < 2; ++i) s.frames(1);
    ASSERT_EQ(s.plays("slow"), 2);
    // Start running right after a step: the wait already begun keeps the walking interval.
    walkAt(s, PlayerStates::Running, 0.25f);  // 0.5 s between steps
    for (int i = 0; i < 400 && s.plays("fast") < 3; ++i) s.frames(1);
    const auto walkGaps = gaps(s.playTimes("slow"));
    ASSERT_EQ(walkGaps.size(), 1u);
    // A step can start only on a frame, so a gap may miss its nominal length by about one frame.
    EXPECT_NEAR(walkGaps[0], 2.0, 1.5 * testsupport::kFrame);
    // The state changes once, so appending the fast times keeps the order: 2 + 3 times give 4
    // gaps. Gap 0 is walking, gap 1 spans the change, gaps 2 and 3 are running.
    std::vector<double> all = s.playTimes("slow");
    for (double t : s.playTimes("fast")) all.push_back(t);
    const auto g = gaps(all);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_NEAR(g[1], 2.0, 1.5 * testsupport::kFrame) << "the first running step comes after the old interval";
    EXPECT_NEAR(g[2], 0.5, 1.5 * testsupport::kFrame);
    EXPECT_NEAR(g[3], 0.5, 1.5 * testsupport::kFrame);
}

TEST(PlayerCoreFootsteps, AnEmptyListPlaysNothingAndTheLoopGoesOn) {
    GameSceneOptions o = footstepPlayer();
    // Replaces the shared set-up function, so the clips it would have added are absent too.
    o.setupPlayer = [](CorvaneFPSController& c) { c.Locomotion.FootStepSounds_Slow.clear(); };
    GameScene s(o);
    s.frames(1);
    walkAt(s, PlayerStates::Walking, 0.25f);
    s.frames(90);
    EXPECT_EQ(s.audio().events().size(), 0u);
    s.controller->Locomotion.FootStepSounds_Slow = {testsupport::makeClip("late")};
    s.frames(60);
    EXPECT_GE(s.plays("late"), 1) << "the loop kept running";

    // Jump and landing sounds with empty lists: nothing plays, nothing breaks.
    s.controller->Locomotion.PlayJumpNLandSound(true);
    s.controller->Locomotion.PlayJumpNLandSound(false);
    EXPECT_EQ(s.plays("jump") + s.plays("land"), 0);
}

TEST(PlayerCoreFootsteps, ADeathWithHealthLeftSilencesTheSteps) {
    // A blast calls Die() directly: health stays above 0 and the state stays as it was.
    GameScene s(footstepPlayer());
    s.frames(1);
    walkAt(s, PlayerStates::Running, 0.25f);
    s.frames(40);
    const int before = s.plays("fast");
    ASSERT_GT(before, 0);
    s.controller->Die();
    // Guards the premise: with health at 0 the silence could come from the health rule instead of
    // from the death.
    ASSERT_GT(s.controller->Health.currentHealth, 0);
    s.frames(120);
    EXPECT_EQ(s.plays("fast"), before);
    EXPECT_EQ(s.controller->Locomotion.CurrentPlayerState, PlayerStates::Running);
}

TEST(PlayerCoreFootsteps, TheLoopStopsWithThePlayerObject) {
    GameScene s(footstepPlayer());
    s.frames(1);
    walkAt(s, PlayerStates::Walking, 0.25f);
    s.frames(40);
    const int before = s.plays("slow");
    ASSERT_GT(before, 0);
    s.player->destroy();
    s.frames(120);
    EXPECT_EQ(s.plays("slow"), before);
}

}  // namespace
