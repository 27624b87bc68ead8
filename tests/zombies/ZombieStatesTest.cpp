/*
 * Checks how a zombie's brain moves between its states. Some tests write the state, timer and
 * delay by hand and call IdentifyStates once; the others run frames and let fixed steps, the
 * motion lock and trigger contacts act on the same fields. _globalDelayTimer links the parts:
 * idling raises it, IdentifyStates compares it with PatrolDelay, and an arrival sets it back to 0.
 * The navigation mesh is baked before a zombie is created, and setup that creation must see goes
 * into the callback given to zombie().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ZombieScene.h"
#include "zombies/SpawnHelper.h"

using namespace platform;
using Morvid::MorvidZombieStateManager;
using Morvid::ZombieStates;
using testsupport::ZombieScene;

namespace {

// The state rules of one step, from a brain put into each starting situation by hand.
TEST(ZombieStates, IdentifyStatesRules) {
    // State, timer and delay are written first, then arrange, which may be empty, changes whatever
    // else the case needs.
    struct Case {
        const char* what;
        ZombieStates from;
        float timer, delay;
        std::function<void(MorvidZombieStateManager&)> arrange;
        ZombieStates expected;
    };
    // Both delay comparisons are strict: with a delay of 1.0, a timer of 0.5 gives Idle and 1.5
    // gives Patrolling, while 1.0 matches neither rule. That tie is tried from both states, since
    // one start alone could not tell a kept state from a newly set one. In the barricade and
    // crossing idler rows a timer of 5.0 would otherwise mean Patrolling, so staying Idle shows
    // the flag at work.
    const std::vector<Case> cases = {
        {"timer below the delay idles", ZombieStates::Patrolling, 0.5f, 1.0f, {}, ZombieStates::Idle},
        {"timer above the delay patrols", ZombieStates::Idle, 1.5f, 1.0f, {}, ZombieStates::Patrolling},
        {"timer exactly at the delay keeps Idle", ZombieStates::Idle, 1.0f, 1.0f, {}, ZombieStates::Idle},
        {"timer exactly at the delay keeps Patrolling",
         ZombieStates::Patrolling,
         1.0f,
         1.0f,
         {},
         ZombieStates::Patrolling},
        {"a chase is kept", ZombieStates::Chasing, 5.0f, 1.0f, {}, ZombieStates::Chasing},
        {"attacking is left only by the attack", ZombieStates::Attacking, 5.0f, 1.0f, {}, ZombieStates::Attacking},
        {"eating is left only by eating", ZombieStates::Eating, 0.0f, 1.0f, {}, ZombieStates::Eating},
        {"busy with a barricade: frozen", ZombieStates::Idle, 5.0f, 1.0f,
         [](MorvidZombieStateManager& b) { b.attackBehaviour.isAttackingBarricades = true; }, ZombieStates::Idle},
        {"a crossing patroller re-evaluates", ZombieStates::Patrolling, 0.0f, 1.0f,
         [](MorvidZombieStateManager& b) { b.offmeshBehaviour.isTraversing = true; }, ZombieStates::Idle},
        {"a crossing chaser does not", ZombieStates::Chasing, 0.0f, 1.0f,
         [](MorvidZombieStateManager& b) { b.offmeshBehaviour.isTraversing = true; }, ZombieStates::Chasing},
        {"a crossing idler stays", ZombieStates::Idle, 5.0f, 1.0f,
         [](MorvidZombieStateManager& b) { b.offmeshBehaviour.isTraversing = true; }, ZombieStates::Idle},
        {"without an agent nothing changes", ZombieStates::Patrolling, 0.0f, 1.0f,
         [](MorvidZombieStateManager& b) { b.Locomotion.MorvidAgent.reset(); }, ZombieStates::Patrolling},
    };
    for (const Case& c : cases) {
        ZombieScene s;
        ASSERT_TRUE(s.bake());
        MorvidZombieStateManager& z = s.zombie({0, 0, 0});
        z.currentZombieState = c.from;
        z._globalDelayTimer = c.timer;
        z.patrolBehaviour.PatrolDelay = c.delay;
        if (c.arrange) c.arrange(z);
        // No frame runs between the setup and this call, so the timer still holds the table's
        // value and one pass of the rules gives the result.
        z.IdentifyStates();
        EXPECT_EQ(z.currentZombieState, c.expected) << c.what;
    }
}

// A wave zombie goes back to its spawner's target whenever it idles or patrols, unless it is
// busy with a barricade.
TEST(ZombieStates, AWaveZombieChasesItsTarget) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    SceneObject& goal = s.rt.createObject("Wave Target");
    SceneObject& other = s.rt.createObject("Somewhere");
    // The helper and its Target are set in the callback because the brain takes the target during
    // creation; the check below passes without running a frame.
    MorvidZombieStateManager& z = s.zombie(
        {0, 0, 0}, [&](MorvidZombieStateManager& b) { b.object().addComponent<Morvid::SpawnHelper>().Target = &goal; });
    EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &goal) << "creation takes the spawner's target";
    for (ZombieStates from : {ZombieStates::Idle, ZombieStates::Patrolling}) {
        z.currentZombieState = from;
        // A different target goes in first, so the check on goal proves that the rule writes the
        // target again.
        z.chaseBehaviour.targetPosition = &other;
        z.IdentifyStates();
        EXPECT_EQ(z.currentZombieState, ZombieStates::Chasing);
        EXPECT_EQ(z.chaseBehaviour.targetPosition.get(), &goal);
    }
    SceneObject& barricade = s.rt.createObject("Barricade");
    // A set Barricade is enough to hold back the wave rule. Timer 0 is below the delay of 1, so
    // the zombie stays Idle, where the loop above got Chasing from the same state.
    z.attackBehaviour.Barricade = &barricade.addComponent<SphereCollider>();
    z.currentZombieState = ZombieStates::Idle;
    z._globalDelayTimer = 0.0f;
    z.patrolBehaviour.PatrolDelay = 1.0f;
    z.IdentifyStates();
    EXPECT_EQ(z.currentZombieState, ZombieStates::Idle) << "with a barricade the delay rule applies";
}

// With PatrolDelay 0 an idle zombie stays idle: the timer never grows past the delay.
TEST(ZombieStates, ZeroPatrolDelayKeepsAnIdleZombieIdle) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z =
        s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.patrolBehaviour.PatrolDelay = 0.0f; });
    // 120 frames are 2 s at 60 fps, long enough for a counting timer to show. At 0 against a delay
    // of 0 neither strict comparison holds, so the state is kept.
    s.frames(120);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Idle);
    EXPECT_FLOAT_EQ(z._globalDelayTimer, 0.0f);
}

// The idle step counts the fixed step toward the delay and drops the target; the timer then
// moves the zombie on to patrolling.
TEST(ZombieStates, IdlingCountsFixedStepsTowardThePatrol) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z =
        s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.patrolBehaviour.PatrolDelay = 0.1f; });
    SceneObject& somewhere = s.rt.createObject("Somewhere");
    // Gives the idle step a target and a tag to clear, so the checks for empty values below mean
    // something.
    z.chaseBehaviour.targetPosition = &somewhere;
    z.chaseBehaviour.currentChasingTargetTag = "Untagged";
    const auto steps = s.rt.time().physicsStepCount();
    // Waits for physics steps and not frames, because a frame of 1/60 s is shorter than a step of
    // 0.02 s. Three steps give 3 x 0.02 = 0.06, still below the delay of 0.1, so the zombie idles
    // through all of them.
    s.runUntil([&] { return s.rt.time().physicsStepCount() >= steps + 3; }, 10);
    EXPECT_NEAR(z._globalDelayTimer, 0.06f, 1e-5f) << "three steps of 0.02 s";
    EXPECT_FALSE(z.chaseBehaviour.targetPosition);
    EXPECT_TRUE(z.chaseBehaviour.currentChasingTargetTag.empty());
    EXPECT_TRUE(z.Locomotion.MorvidAgent->isStopped());
    s.frames(30);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling);
}

// While the motion lock holds ("DisableMotion" or its cooldown) no rule and no behaviour runs.
TEST(ZombieStates, TheMotionLockFreezesTheBrain) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z = s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) {
        b.patrolBehaviour.PatrolDelay = 1.0f;
        b.ZombieHealthStats._cooldownTimer = 0.5f;
    });
    s.frames(1);
    // 0.5 is below the delay of 1.0, so the state alone would be Idle with or without the lock.
    // The timer is what tells: 30 frames of idling would add about 0.5 to it.
    z._globalDelayTimer = 0.5f;
    z._animator->setBool("DisableMotion", true);
    s.frames(30);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Idle);
    EXPECT_FLOAT_EQ(z._globalDelayTimer, 0.5f) << "the idle step did not run";
    EXPECT_TRUE(z.ZombieHealthStats.DisableMotion);

    z._animator->setBool("DisableMotion", false);
    z._globalDelayTimer = 2.0f;  // the patrol rule would apply at once
    s.frames(15);                // 0.25 s of the 0.5 s cooldown
    EXPECT_TRUE(z.ZombieHealthStats.cooldown);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Idle) << "still cooling down";
    // 15 + 30 frames are 0.75 s since the flag was cleared, past the 0.5 s cooldown, so the timer
    // of 2.0 can now start the patrol.
    s.frames(30);
    EXPECT_FALSE(z.ZombieHealthStats.cooldown);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Patrolling);
}

// Arrival: a "Destination" contact stops the zombie, logs, resets the timer, asks for the next
// waypoint and idles; not while food is reserved, and never for a wave zombie.
TEST(ZombieStates, DestinationContacts) {
    struct Case {
        const char* what;
        bool foodReserved;
        bool waveZombie;
        bool arrives;
    };
    for (const Case& c : std::vector<Case>{{"plain arrival", false, false, true},
                                           {"food reserved", true, false, false},
                                           {"wave zombie", false, true, false}}) {
        ZombieScene s;
        ASSERT_TRUE(s.bake());
        MorvidZombieStateManager& z = s.zombie({0, 0, 0}, [&](MorvidZombieStateManager& b) {
            if (c.waveZombie) b.object().addComponent<Morvid::SpawnHelper>();
        });
        s.frames(1);
        SceneObject& food = s.target("Apple", "Food", {5, 0, 5}, s.rt.layers().number("Food"));
        if (c.foodReserved) z.eatingBehaviour.currentFoodSource = &food;
        // State and timer start away from what an arrival leaves behind (Idle and 0), so the two
        // outcomes can be told apart. The marker is switched on below for the same reason.
        z.currentZombieState = ZombieStates::Chasing;
        z._globalDelayTimer = 3.0f;
        z.chaseBehaviour.lastPlayerPosition->setPosition({15, 0, 15});  // away: its own contact is not this one
        z.chaseBehaviour.lastPlayerPosition->setActive(true);
        SceneObject& waypoint = s.target("Waypoint", "Destination", {0, 0.5f, 0}, 11);
        s.frames(2);
        EXPECT_EQ(s.logged("Destination Reached"), c.arrives ? 1 : 0) << c.what;
        EXPECT_EQ(z.currentZombieState == ZombieStates::Idle, c.arrives) << c.what;
        EXPECT_EQ(z._globalDelayTimer == 0.0f, c.arrives) << c.what;
        EXPECT_EQ(z.patrolBehaviour.resetPath, c.arrives) << c.what;
        EXPECT_EQ(!z.chaseBehaviour.lastPlayerPosition->activeSelf(), c.arrives) << c.what;
        waypoint.destroy();
    }
}

// A dead zombie's state is final: no step, contact or offered target changes it.
TEST(ZombieStates, DieIsFinal) {
    ZombieScene s;
    ASSERT_TRUE(s.bake());
    MorvidZombieStateManager& z =
        s.zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.patrolBehaviour.PatrolDelay = 0.5f; });
    s.frames(1);
    z.currentZombieState = ZombieStates::Die;
    // The zombie is given several reasons to change state: a player 2 m ahead, a waypoint at its
    // body, and 60 frames (1 s) against a patrol delay of 0.5 s.
    s.target("Player", "Player", {0, 0.5f, 2});
    s.target("Waypoint", "Destination", {0, 0.5f, 0}, 11);
    s.frames(60);
    EXPECT_EQ(z.currentZombieState, ZombieStates::Die);
    EXPECT_EQ(s.logged("Destination Reached"), 1) << "the arrival's log line and stop still happen";
}

}  // namespace
