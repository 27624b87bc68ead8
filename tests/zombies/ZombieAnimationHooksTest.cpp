/*
 * Checks that entering, staying in and leaving animator states changes the zombie through the
 * hooks attached to those states. HookScene adds a hit and an attack state to the shared zombie
 * controller and only then spawns the zombie, so its animator knows both. The tests enter a state
 * by name or by a turn request, advance the clock, and read back animator parameters or the
 * zombie's attack flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/ZombieScene.h"

using namespace platform;
using Morvid::MorvidZombieStateManager;
using testsupport::ZombieScene;

namespace {

// The zombie controller of the fixture with a hit state (ToggleZombieMotion) and an attack state
// (ZombieAttack, window [0.25, 0.5)) of 1 s clips, entered by play().
struct HookScene : ZombieScene {
    Morvid::ToggleZombieMotion* toggle = nullptr;
    MorvidZombieStateManager* z = nullptr;
    explicit HookScene(bool disableMotionWhileHit = true) {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(bake());
        auto& holder = rt.createObject("Animator Hooks/Zombie Hooks", &rt.levelTemplates());
        toggle = &holder.addComponent<Morvid::ToggleZombieMotion>();
        toggle->disableMotionWhileHit = disableMotionWhileHit;
        auto& attack = holder.addComponent<Morvid::ZombieAttack>();
        attack.attackStartTime = 0.25f;
        attack.attackEndTime = 0.5f;
        // A copy: the added states count only once addController stores it under the same name,
        // which must happen before the zombie is created.
        AnimatorControllerData c = *rt.service<Animation>().controller("Zombie");
        AnimatorState hit;
        hit.name = "Hit";
        hit.loop = false;
        hit.hooks.push_back(Ref<StateHook>(toggle));
        AnimatorState swing;
        swing.name = "Attack";
        swing.loop = false;
        swing.hooks.push_back(Ref<StateHook>(&attack));
        c.states.push_back(hit);
        c.states.push_back(swing);
        rt.service<Animation>().addController("Zombie", c);
        // A zero mask leaves sight no layer to match, so no target disturbs the states the tests
        // play.
        z = &zombie({0, 0, 0}, [](MorvidZombieStateManager& b) { b.sightBehaviour.targetMask = 0; });
        frames(1);
    }
    Animator& anim() { return *z->_animator; }
};

TEST(ZombieAnimationHooks, AttackWindowIsHalfOpen) {
    HookScene s;
    s.anim().play("Attack");
    // Each tick advances the clock by 1/8 before the hooks run: the entry frame sees 0.125.
    s.rt.tick(0.125);
    EXPECT_TRUE(s.anim().getBool("isAttacking"));
    EXPECT_FALSE(s.z->attackBehaviour.canAttack) << "before the window";
    // Eighths are exact in binary, so the clock lands precisely on both edges: 0.25 is already
    // inside the window and 0.5 is already outside.
    for (bool expected : {true, true, false, false}) {  // at 0.25, 0.375, 0.5, 0.625
        s.rt.tick(0.125);
        EXPECT_EQ(s.z->attackBehaviour.canAttack, expected) << "at " << s.anim().normalizedTime();
    }
    s.anim().play("Locomotion");
    s.rt.tick(0.125);
    EXPECT_FALSE(s.anim().getBool("isAttacking"));
}

TEST(ZombieAnimationHooks, HitStatesLockMotionOnlyWhenAskedAndAlwaysUnlock) {
    for (bool disable : {true, false}) {
        HookScene s(disable);
        s.anim().play("Hit");
        s.frames(1);
        EXPECT_EQ(s.anim().getBool("DisableMotion"), disable);
        // Forced on by hand, so the run that never locked motion also has a flag to clear on
        // leaving.
        s.anim().setBool("DisableMotion", true);
        s.anim().play("Locomotion");
        s.frames(1);
        EXPECT_FALSE(s.anim().getBool("DisableMotion")) << "leaving the state always unlocks";
    }
}

TEST(ZombieAnimationHooks, TurnStatesConsumeTheRequestAndHoldTheTurningFlag) {
    HookScene s;
    s.anim().setInteger("ZombieTurn", 1);
    // One frame both enters the turn and resets the request to 0, while the separate flag stays
    // true for as long as the turn lasts.
    s.frames(1);
    EXPECT_EQ(s.anim().currentStateName(), "Turn Right");
    EXPECT_EQ(s.anim().getInteger("ZombieTurn"), 0);
    EXPECT_TRUE(s.anim().getBool("ZombieIsTurning"));
    s.frames(40);  // the 0.5 s turn ends
    EXPECT_EQ(s.anim().currentStateName(), "Locomotion");
    EXPECT_FALSE(s.anim().getBool("ZombieIsTurning"));
}

}  // namespace
