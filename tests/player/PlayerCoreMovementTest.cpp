/*
 * Drives a whole player in a small scene and checks start-up, movement, the state rule, crouching,
 * jumping, falling and the movement lock. Tests press keys or set axes on the scripted source, run
 * frames, and compare position, vertical speed, fall timer and state before and after. Most wait
 * for the capsule to settle first, since a player still dropping onto the floor is airborne and
 * would spoil the measurement; the falling tests start high up instead. Landing clears the fall
 * timer, so a test that needs its value reads it before the landing frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/GameScene.h"
#include "player/CameraController.h"

using namespace platform;
using namespace Corvane;
using testsupport::GameScene;
using testsupport::GameSceneOptions;

namespace {

// The default start is slightly above the origin, so a test that needs firm ground calls settle()
// first. Falling tests pass a greater height.
GameSceneOptions desktopKeys(Vec3 position = {0, 0.05f, 0}) {
    GameSceneOptions o;
    o.playerPosition = position;
    o.cameraController = false;  // the tests aim the camera themselves
    o.setupPlayer = [](CorvaneFPSController& c) {
        c.Inputs.runKey = KeyCode::LeftShift;
        c.Inputs.crouchKey = KeyCode::C;
        c.Inputs.jumpKey = KeyCode::Space;
        c.Locomotion.crouchSpeed = 0.5f;  // distinct from the walk speed
        c.Locomotion.JumpSound = {testsupport::makeClip("jump")};
        c.Locomotion.LandSound = {testsupport::makeClip("land")};
    };
    return o;
}

// Leaves y out, so settling or falling does not count as a step: a move of 3 in x and 4 in z gives
// 5 at whatever height.
float horizontalStep(Vec3 before, Vec3 after) {
    return std::sqrt((after.x - before.x) * (after.x - before.x) + (after.z - before.z) * (after.z - before.z));
}

TEST(PlayerCoreStartup, InitializeWiresTheRecordsTheHubAndTheHealthDisplay) {
    GameSceneOptions o;
    o.cameraController = false;  // added below, after the scene is built
    o.setupPlayer = [](CorvaneFPSController& c) {
        c.Locomotion.HearRange = 6.5f;
        c.Health.Health = 120;
        c.fallTimer = 9.0f;  // stale value: start-up clears it
    };
    GameScene s(o);
    // Added after the scene is built but before the first frame, so start-up has to find the
    // component and hand it to both the controller and its input record.
    auto& look = s.camera->addComponent<CameraController>();
    s.frames(1);
    CorvaneFPSController& c = *s.controller;
    EXPECT_EQ(c.charController.get(), s.capsule.get());
    EXPECT_EQ(c._camera.get(), s.camera.get());
    EXPECT_EQ(c.camController.get(), &look);
    EXPECT_EQ(c.Inputs.camController.get(), &look);
    ASSERT_TRUE(c.Locomotion.footStepSource);
    EXPECT_EQ(&c.Locomotion.footStepSource->object(), s.player.get()) << "a new source on the player object";
    // Not compared with zero, because the first frame may already have added its own time. The
    // stale 9.0 would fail clearly.
    EXPECT_LT(c.fallTimer, 0.1f);
    EXPECT_FLOAT_EQ(s.hub->radiusWhileRunning, 6.5f);
    EXPECT_EQ(c.Health.currentHealth, 120);
    EXPECT_EQ(s.display->maximumHealth, 120);
    EXPECT_EQ(s.display->currentHealth, 120);
    EXPECT_FLOAT_EQ(s.display->HealthSlider->fillAmount(), 0.0f) << "the bar starts empty and waits";
    // The numbers are right at once, but the bar fills over time and needs these frames to reach
    // the top.
    s.frames(240);
    EXPECT_NEAR(s.display->HealthSlider->fillAmount(), 1.0f, 0.01f);
}

TEST(PlayerCoreMovement, EachFrameMovesSpeedTimesTheFixedStepWhateverFrameLengthAndTimeScale) {
    struct Row {
        bool run, crouch, boost;
        double frame;
        float scale;
        float expectedStep;
    };
    const Row rows[] = {
        {false, false, false, 1.0 / 60, 1.0f, 1.0f * 0.02f},
        {false, false, false, 1.0 / 30, 1.0f, 1.0f * 0.02f},   // longer frames: same step
        {false, false, false, 1.0 / 60, 0.5f, 1.0f * 0.02f},   // slowed time: same step
        {true, false, false, 1.0 / 60, 1.0f, 4.5f * 0.02f},
        {true, true, false, 1.0 / 60, 1.0f, 0.5f * 0.02f},     // crouching wins over running
        {true, false, true, 1.0 / 60, 1.0f, (4.5f + 5.0f) * 0.02f},  // run + boost amount
        {false, false, true, 1.0 / 20, 2.0f, (1.0f + 5.0f) * 0.02f},
    };
    for (const Row& r : rows) {
        // A fresh scene per row, so no speed, boost or crouched height carries over from the row
        // before.
        GameScene s(desktopKeys());
        ASSERT_TRUE(s.settle());
        // The boost adds 5 to the speed instead of multiplying it: running gives (4.5 + 5) * 0.02
        // = 0.19 per frame.
        s.powerups->_SpeedBoost.isActive = r.boost;
        s.rt.time().setScale(r.scale);
        s.keys().setAxis("Vertical", 1.0f);
        if (r.run) s.keys().pressKey(KeyCode::LeftShift);
        if (r.crouch) s.keys().pressKey(KeyCode::C);
        s.frames(30, r.frame);  // past the first step (and a crouched capsule's settling)
        const Vec3 before = s.player->position();
        s.frames(1, r.frame);
        const Vec3 after = s.player->position();
        EXPECT_NEAR(after.z - before.z, r.expectedStep, 1e-3f) << "row " << (&r - rows);
        EXPECT_NEAR(after.x - before.x, 0.0f, 1e-4f);
        // Dividing 0.02 by the step leaves 1 / speed: a delay of 1 at walking speed 1, and about
        // 0.22 at running speed 4.5.
        EXPECT_FLOAT_EQ(s.controller->Locomotion.footSoundDelay, 0.02f / r.expectedStep)
            << "interval follows the speed; row " << (&r - rows);
    }
}

TEST(PlayerCoreStartup, TheLastControllerCreatedIsTheInstanceAndAnOlderOneGoingAwayLeavesIt) {
    GameScene s;
    SceneObject& other = s.rt.createObject("Player 2");
    auto& second = other.addComponent<CorvaneFPSController>();
    // Creating a second controller replaces the instance at once, before a frame has run.
    EXPECT_EQ(CorvaneFPSController::Instance.get(), &second);
    s.player->destroy();
    s.frames(1);
    // The older controller must clear the instance only if it still points to itself; clearing it
    // regardless would lose the newer one here.
    EXPECT_EQ(CorvaneFPSController::Instance.get(), &second);
    other.destroy();
    s.frames(1);
    EXPECT_FALSE(CorvaneFPSController::Instance);
}

TEST(PlayerCoreMovement, StateRuleAtTheStillSpeedBoundary) {
    struct Row {
        bool grounded;
        float speed;
        bool walking, crouching;
        PlayerStates previous, expected;
    };
    using PS = PlayerStates;
    // The rows follow the order of the rule. Airborne wins over the rest, then a speed below 0.01
    // is Idle, then crouching beats walking, and Running needs a speed above 0.01. At exactly 0.01
    // with neither flag set no case applies, so the previous state, Landing in that row, is
    // returned.
    const Row rows[] = {
        {false, 3.0f, false, false, PS::Running, PS::Jumping},
        {true, 0.0f, false, true, PS::Crouching, PS::Idle},     // still while crouching is Idle
        {true, 0.009f, true, false, PS::Walking, PS::Idle},
        {true, 0.01f, true, false, PS::Idle, PS::Walking},      // not below the still speed
        {true, 0.01f, false, false, PS::Landing, PS::Landing},  // neither still nor above it: kept
        {true, 0.01f, false, true, PS::Idle, PS::Crouching},
        {true, 0.011f, false, false, PS::Idle, PS::Running},
        {true, 2.0f, false, true, PS::Running, PS::Crouching},
        {true, 2.0f, true, true, PS::Walking, PS::Crouching},
    };
    for (const Row& r : rows)
        EXPECT_EQ(locomotionState(r.grounded, r.speed, r.walking, r.crouching, r.previous), r.expected)
            << "row " << (&r - rows);
}

TEST(PlayerCoreMovement, LookingStraightUpOrDownGivesAlmostNoHorizontalStep) {
    // Pitch 0 is the control: it shows that the same keys do move the player by 0.02, so the tiny
    // steps at the other two come from the view direction.
    for (float pitch : {-90.0f, 90.0f, 0.0f}) {
        GameScene s(desktopKeys());
        ASSERT_TRUE(s.settle());
        // At 90 degrees either way the camera's forward direction is vertical and has almost no
        // horizontal part left to walk along.
        s.camera->setLocalEulerAngles({pitch, 0, 0});
        s.keys().setAxis("Vertical", 1.0f);
        s.frames(2);
        const Vec3 before = s.player->position();
        s.frames(1);
        const float step = horizontalStep(before, s.player->position());
        if (pitch == 0.0f)
            EXPECT_NEAR(step, 0.02f, 1e-3f);
        else
            EXPECT_LT(step, 1e-3f) << "pitch " << pitch;
    }
}

TEST(PlayerCoreMovement, GravityUsesTheScaledFrameDeltaWhileAirborne) {
    for (float scale : {1.0f, 0.25f}) {
        // High enough that the few frames below all pass in the air.
        GameScene s(desktopKeys({0, 40, 0}));
        s.rt.time().setScale(scale);
        s.frames(3);
        const float before = s.controller->moveDir.y;
        s.frames(1);
        // 9.81 * 2.5 is 24.525 per second squared. For a frame of a sixtieth of a second that is
        // about -0.41 at full time scale and -0.10 at a quarter, unlike the horizontal step, which
        // ignores the scale.
        const float expected = -9.81f * 2.5f * static_cast<float>(testsupport::kFrame) * scale;
        EXPECT_NEAR(s.controller->moveDir.y - before, expected, 1e-3f) << "scale " << scale;
        EXPECT_EQ(s.controller->Locomotion.CurrentPlayerState, PlayerStates::Jumping);
    }
}

TEST(PlayerCoreMovement, CrouchSetsTheHeightAtOnceAndTheStateByMotion) {
    GameScene s(desktopKeys());
    ASSERT_TRUE(s.settle());
    s.keys().pressKey(KeyCode::C);
    // Held together with crouch through the first half, so each state seen until crouch is
    // released also shows that running loses.
    s.keys().pressKey(KeyCode::LeftShift);
    s.frames(1);
    EXPECT_FLOAT_EQ(s.capsule->height, 1.0f);
    ASSERT_TRUE(s.settle());  // the shorter capsule settles onto the floor
    s.frames(2);
    EXPECT_EQ(s.hub->currentPlayerState, PlayerStates::Idle) << "crouching while still is Idle";

    s.keys().setAxis("Vertical", 1.0f);
    s.frames(3);
    EXPECT_EQ(s.hub->currentPlayerState, PlayerStates::Crouching) << "crouch wins over run while moving";
    EXPECT_EQ(s.controller->Locomotion.CurrentPlayerState, PlayerStates::Crouching);

    s.keys().releaseKey(KeyCode::C);
    s.frames(1);
    // Releasing the key restores the full height within one frame, just as pressing it halved the
    // height.
    EXPECT_FLOAT_EQ(s.capsule->height, 2.0f);
    s.settle();
    s.frames(2);
    EXPECT_EQ(s.hub->currentPlayerState, PlayerStates::Running);
    s.keys().releaseKey(KeyCode::LeftShift);
    s.frames(2);
    EXPECT_EQ(s.hub->currentPlayerState, PlayerStates::Walking);
}

TEST(PlayerCoreMovement, JumpPressedInTheAirStaysPendingAndFiresOnTheFirstGroundedStep) {
    GameScene s(desktopKeys({0, 3, 0}));
    s.frames(2);
    ASSERT_FALSE(s.capsule->isGrounded());
    s.keys().pressKey(KeyCode::Space);
    s.frames(1);
    s.keys().releaseKey(KeyCode::Space);
    // The key is already up again, so from here on the request lives in the flag alone.
    ASSERT_TRUE(s.controller->Inputs.jumpInput);

    bool groundedBefore = false;
    int pendingFrames = 0;
    for (int i = 0; i < 300 && s.controller->Inputs.jumpInput; ++i) {
        // Read before the frame runs. When the loop ends, this holds the ground contact the
        // jump-taking frame began with, not the one it left behind.
        groundedBefore = s.capsule->isGrounded();
        s.frames(1);
        ++pendingFrames;
    }
    ASSERT_FALSE(s.controller->Inputs.jumpInput) << "the jump was never taken";
    EXPECT_GT(pendingFrames, 5) << "it waited for the ground";
    EXPECT_TRUE(groundedBefore) << "taken by the movement step that started on the ground";
    // Checked right after the frame that took the jump, before an airborne frame can pull the
    // speed down.
    EXPECT_FLOAT_EQ(s.controller->moveDir.y, 7.5f);
    EXPECT_TRUE(s.controller->Jumping);
    EXPECT_EQ(s.plays("jump"), 1);
}

TEST(PlayerCoreMovement, AJumpLandsInExactlyOneLandingFrameAndTheFallTimerCountsTheRise) {
    GameScene s(desktopKeys());
    ASSERT_TRUE(s.settle());
    // Settling after the spawn can play a landing sound too, so the jump's own landing is counted
    // as a difference.
    const int landsBefore = s.plays("land");
    s.keys().pressKey(KeyCode::Space);
    s.frames(1);
    s.keys().releaseKey(KeyCode::Space);
    EXPECT_EQ(s.plays("jump"), 1);

    std::vector<PlayerStates> states;
    float timerAtApex = -1.0f, lastTimer = 0.0f;
    int airborneFrames = 0;
    for (int i = 0; i < 200; ++i) {
        // Vertical speed before the frame. The apex is the first frame that turns it from positive
        // to zero or below, and the -1 in timerAtApex marks that it has not been found yet.
        const float rising = s.controller->moveDir.y;
        s.frames(1);
        states.push_back(s.hub->currentPlayerState);
        if (states.back() == PlayerStates::Jumping) {
            ++airborneFrames;
            lastTimer = s.controller->fallTimer;
        }
        if (timerAtApex < 0 && rising > 0 && s.controller->moveDir.y <= 0) timerAtApex = s.controller->fallTimer;
        // The size check keeps an Idle from the first frames, around take-off, from ending the
        // loop early.
        if (states.size() > 3 && states.back() == PlayerStates::Idle) break;
    }
    int landings = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] == PlayerStates::Landing) {
            ++landings;
            // Makes sure a following frame was recorded before the next line reads it.
            ASSERT_LT(i + 1, states.size());
            EXPECT_NE(states[i + 1], PlayerStates::Landing) << "Landing lasts one frame";
            EXPECT_EQ(states[i - 1], PlayerStates::Jumping);
        }
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(s.plays("land") - landsBefore, 1);
    EXPECT_FALSE(s.controller->Jumping);
    EXPECT_EQ(s.controller->fallTimer, 0.0f);
    // Take-off at 7.5 against 24.525 per second squared peaks after about 0.31 s. A timer that
    // began at the apex would be near zero here.
    EXPECT_GT(timerAtApex, 0.2f) << "time spent rising counts";
    // Each frame seen as Jumping adds one frame length, and the last value is taken before the
    // landing resets the timer.
    EXPECT_NEAR(lastTimer, airborneFrames * testsupport::kFrame, 1e-4);
}

TEST(PlayerCoreMovement, ALongFallDealsFallDamageOnLanding) {
    GameScene s(desktopKeys({0, 60, 0}));
    // Copied out after each frame, because the landing evaluation sets the controller's own timer
    // back to zero.
    float timer = 0.0f;
    for (int i = 0; i < 400 && !s.capsule->isGrounded(); ++i) {
        s.frames(1);
        timer = s.controller->fallTimer;
    }
    ASSERT_TRUE(s.capsule->isGrounded());
    s.frames(1);  // the landing evaluation
    ASSERT_GT(timer, 2.0f);
    // 25 points per second of fall, cut to a whole number: 2.25 s gives 56.25, so 56 damage and 44
    // health left. The drop from 60 lasts about 2.2 s, which keeps the damage below the full 100.
    const int damage = static_cast<int>(25.0f * timer);
    EXPECT_TRUE(s.rt.log().contains("Fall Damage : " + std::to_string(damage)));
    EXPECT_EQ(s.controller->Health.currentHealth, 100 - damage);
}

TEST(PlayerCoreMovement, LockedMovementStillRunsInputsStatesLandingAndFallDamage) {
    GameScene s(desktopKeys({0, 60, 0}));
    s.frames(10);
    // Locked in the air: nothing moves, the fall timer and the state go on.
    s.controller->lockMovement = true;
    const Vec3 held = s.player->position();
    const float timer = s.controller->fallTimer;
    s.keys().pressKey(KeyCode::C);
    s.frames(5);
    // Compared exactly, since a locked player must not drift at all, not even by gravity.
    EXPECT_EQ(s.player->position(), held);
    EXPECT_TRUE(s.controller->Inputs.crouchInput) << "inputs are still read";
    EXPECT_FLOAT_EQ(s.capsule->height, 2.0f) << "no crouch height change";
    EXPECT_EQ(s.hub->currentPlayerState, PlayerStates::Jumping);
    EXPECT_NEAR(s.controller->fallTimer - timer, 5 * testsupport::kFrame, 1e-4);

    // Unlocked until the move that touches the ground, locked again for the landing.
    s.keys().releaseKey(KeyCode::C);
    s.controller->lockMovement = false;
    // The lock has to be off here: a locked player hangs in the air and would not reach the floor.
    for (int i = 0; i < 400 && !s.capsule->isGrounded(); ++i) s.frames(1);
    ASSERT_TRUE(s.capsule->isGrounded());
    s.controller->lockMovement = true;
    // Read before the next frame, which evaluates the landing and clears the timer.
    const float fall = s.controller->fallTimer;
    const Vec3 landed = s.player->position();
    // Forward is held from the landing on, so the unchanged position at the end shows that the
    // lock stops walking as well as falling.
    s.keys().setAxis("Vertical", 1.0f);
    s.frames(1);
    EXPECT_EQ(s.hub->currentPlayerState, PlayerStates::Landing);
    const int damage = static_cast<int>(25.0f * fall);
    EXPECT_TRUE(s.rt.log().contains("Fall Damage : " + std::to_string(damage)));
    EXPECT_EQ(s.controller->Health.currentHealth, 100 - damage);
    s.frames(3);
    EXPECT_EQ(s.player->position(), landed);
}

}  // namespace
