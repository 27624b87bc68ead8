/*
 * Checks an Animator as a state machine driven by named parameters: transitions, state hooks, root
 * motion, cross-fades, the IK pass, cloning and late or missing setup. AnimScene builds a runtime
 * and registers one controller, Zombie, whose Attack state refers to a hook prototype that
 * animators copy. A test sets parameters, runs frames and reads the state, the hook's records or
 * the object's transform. Parameters act when a frame runs, so a set call without a tick changes
 * no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/services/Modules.h"

using namespace platform;

namespace {

// Frames of 1/8 s keep normalized times exact in binary.
constexpr double kFrame = 0.125;

// The attack-window hook in the shape game hooks take: fields copied per animator.
struct WindowHook : StateHook {
    float attackStartTime = 0.0f;
    float attackEndTime = 1.0f;
    // Counters and records belong to one copy of the hook, which lets the tests prove that
    // animators do not share it.
    int enters = 0, exits = 0;
    std::vector<float> seen;
    std::vector<bool> window;
    void onStateEnter(Animator& a, const AnimatorStateInfo&) override {
        ++enters;
        a.setBool("isAttacking", true);
    }
    void onStateUpdate(Animator&, const AnimatorStateInfo& s) override {
        seen.push_back(s.normalizedTime);
        // The start belongs to the window and the end does not, so two windows that meet at a time
        // never both hold there.
        window.push_back(s.normalizedTime >= attackStartTime && s.normalizedTime < attackEndTime);
    }
    void onStateExit(Animator& a, const AnimatorStateInfo&) override {
        ++exits;
        a.setBool("isAttacking", false);
    }
    // Lists just the two window bounds, the values the tests expect to find again in an animator's
    // copy; counts and records are left out.
    PLATFORM_TYPE(WindowHook) {
        BASE(StateHook);
        FIELD(attackStartTime);
        FIELD(attackEndTime);
    }
};

// Takes over root motion and records what it was handed.
struct RootTaker : Component {
    std::vector<Vec3> deltas;
    bool handlesRootMotion() const override { return true; }
    // The displacement is read during the callback, so the list gets one entry for each call.
    void onRootMotion() override { deltas.push_back(object().getComponent<Animator>()->deltaPosition()); }
};

struct Looker : Component {
    Vec3 target{1, 2, 3};
    int passes = 0;
    // Runs again on each pass and writes its goals anew, because weights do not last from one pass
    // to the next.
    void onIkPass(int layer) override {
        EXPECT_EQ(layer, 0);
        ++passes;
        auto* a = object().getComponent<Animator>();
        a->setLookAtPosition(target);
        a->setLookAtWeight(1.5f);  // clamped
        a->setIkPosition(IkGoal::LeftHand, {0, 1, 0});
        a->setIkPositionWeight(IkGoal::LeftHand, 1.0f);
        // Unlike the goals above, this ends up in the bone object's own local rotation, where the
        // test reads it.
        a->setBoneLocalRotation(HumanBone::Spine, Quat::euler(0, 30, 0));
    }
};

// Loops unless told otherwise; Attack and Hit pass false because they are one-shot clips.
AnimatorState state(std::string name, float length, bool loop = true) {
    AnimatorState st;
    st.name = std::move(name);
    st.clipLength = length;
    st.loop = loop;
    return st;
}

// The threshold matters to the comparing modes; conditions that test a bool or trigger leave it at
// 0.
AnimatorCondition cond(std::string p, AnimatorConditionMode m, float t = 0) { return {std::move(p), m, t}; }

struct AnimScene {
    std::unique_ptr<Runtime> runtime;
    WindowHook* prototype = nullptr;

    AnimScene() {
        RuntimeSettings rs;
        // Has to be set before the runtime is constructed, since the constructor body below
        // already asks for the Animation service.
        rs.installServices = &installAnimationServices;
        runtime = std::make_unique<Runtime>(rs);
        auto& hooks = runtime->createObject("Animator Hooks/Zombie", &runtime->levelTemplates());
        prototype = &hooks.addComponent<WindowHook>();
        // The prototype gets its bounds before any animator exists, so copies made later carry
        // 0.25 and 0.5 and not the defaults 0 and 1.
        prototype->attackStartTime = 0.25f;
        prototype->attackEndTime = 0.5f;

        AnimatorControllerData c;
        c.parameters = {{"Speed", AnimatorParameterType::Float},
                        {"Attack", AnimatorParameterType::Trigger},
                        {"isAttacking", AnimatorParameterType::Bool},
                        {"Hit", AnimatorParameterType::Bool},
                        {"HitID", AnimatorParameterType::Int, 0, 2}};
        AnimatorState idle = state("Idle", 1.0f);
        AnimatorState walk = state("Walk", 1.0f);
        // One and a half units per second along the object's own z axis; the other states leave
        // their speed unset.
        walk.rootMotionSpeed = {0, 0, 1.5f};
        AnimatorState attack = state("Attack", 1.0f, false);
        attack.hooks.push_back(Ref<StateHook>(prototype));
        AnimatorState hit = state("Hit", 0.5f, false);
        c.states = {idle, walk, attack, hit};
        c.defaultState = "Idle";
        // Conditions within one entry must hold together, so Hit needs both the bool and HitID
        // equal to 3. Attack to Idle has no condition and waits for normalized time 1. The entry
        // with an empty source name is taken from Idle in the tests below.
        c.transitions = {
            {"Idle", "Walk", {cond("Speed", AnimatorConditionMode::Greater, 0.5f)}},
            {"Walk", "Idle", {cond("Speed", AnimatorConditionMode::Less, 0.5f)}},
            {kAnyState, "Attack", {cond("Attack", AnimatorConditionMode::If)}},
            {"Attack", "Idle", {}, true, 1.0f},
            {"", "Hit", {cond("Hit", AnimatorConditionMode::If), cond("HitID", AnimatorConditionMode::Equals, 3)}},
            {"Hit", "Idle", {cond("Hit", AnimatorConditionMode::IfNot)}},
        };
        runtime->service<Animation>().addController("Zombie", c);
    }
    Animator& animator(const char* name = "Zombie") {
        auto& o = runtime->createObject(name);
        auto& a = o.addComponent<Animator>();
        a.controller = "Zombie";
        // Fields are set after creation here, so pick the data up again as a level would.
        a.setControllerData(runtime->service<Animation>().controller("Zombie"));
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->tick(kFrame);
    }
};

TEST(Animator, ParametersDriveTransitions) {
    AnimScene s;
    Animator& a = s.animator();
    s.frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.getInteger("HitID"), 2) << "defaults come from the controller";

    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    };
    // The steps build on one another, so their order matters. Attack lasts 1 s, or 8 frames: the
    // trigger step runs the first, six more reach 0.875, and the two after that cover the end at
    // 1.0 and the return to Idle. The Hit bool alone does nothing while HitID still has its
    // default of 2.
    const std::vector<Step> steps = {
        {"speed up", [](Animator& x) { x.setFloat("Speed", 1.0f); }, 1, "Walk"},
        {"slow down", [](Animator& x) { x.setFloat("Speed", 0.0f); }, 1, "Idle"},
        {"trigger", [](Animator& x) { x.setTrigger("Attack"); }, 1, "Attack"},
        {"trigger consumed, one-shot still running", [](Animator&) {}, 6, "Attack"},
        {"exit time reached", [](Animator&) {}, 2, "Idle"},
        {"bool alone is not enough", [](Animator& x) { x.setBool("Hit", true); }, 1, "Idle"},
        {"int condition completes it", [](Animator& x) { x.setInteger("HitID", 3); }, 1, "Hit"},
        {"bool cleared", [](Animator& x) { x.setBool("Hit", false); }, 1, "Idle"},
    };
    for (const Step& st : steps) {
        st.act(a);
        s.frames(st.frames);
        EXPECT_EQ(a.currentStateName(), st.state) << st.what;
    }
    EXPECT_FALSE(a.getBool("Attack")) << "the transition consumed the trigger";
}

TEST(Animator, StateHookSeesNormalizedTimeAndAHalfOpenWindow) {
    AnimScene s;
    Animator& a = s.animator();
    Animator& other = s.animator("Other");
    s.frames(1);
    a.setTrigger("Attack");
    s.frames(1);
    ASSERT_EQ(a.currentStateName(), "Attack");
    EXPECT_TRUE(a.getBool("isAttacking"));
    // The frame that entered Attack already gave one update at 0.125, so four more make the five
    // listed below.
    s.frames(4);

    auto* hook = a.object().getComponent<WindowHook>();
    ASSERT_NE(hook, nullptr) << "each animator carries its own copy of the hook";
    EXPECT_NE(hook, s.prototype);
    EXPECT_EQ(hook->attackStartTime, 0.25f);
    EXPECT_EQ(hook->enters, 1);
    // Updates at 0.125, 0.25, 0.375, 0.5, 0.625: the window [0.25, 0.5) holds for two of them.
    EXPECT_EQ(hook->seen, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f}));
    EXPECT_EQ(hook->window, (std::vector<bool>{false, true, true, false, false}));

    // Carries the clip on from 0.625 through 0.75 and 0.875 to 1.0, with one frame to spare for
    // leaving the state.
    s.frames(4);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(hook->exits, 1);
    EXPECT_FALSE(a.getBool("isAttacking"));
    auto* otherHook = other.object().getComponent<WindowHook>();
    ASSERT_NE(otherHook, nullptr);
    // The other animator has run the same number of frames from the same controller, but its
    // trigger was never set.
    EXPECT_EQ(otherHook->enters, 0) << "hook state is per animator";
}

TEST(Animator, ACloneGetsItsOwnHookCopiesOnly) {
    AnimScene s;
    Animator& a = s.animator();
    s.frames(1);
    // The original already has its hook copy at this point, so cloning the object duplicates that
    // hook as well.
    SceneObject& copy = s.runtime->clone(a.object());
    auto* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    s.frames(1);
    auto hooks = copy.getComponents<WindowHook>();
    ASSERT_EQ(hooks.size(), 1u) << "the cloned copy is replaced, not kept beside the new one";
    // The hook must answer to the clone's animator; one still tied to the original would act on
    // the wrong object.
    EXPECT_EQ(hooks[0]->owner(), b);
    EXPECT_EQ(hooks[0]->attackEndTime, 0.5f);
    b->setTrigger("Attack");
    s.frames(1);
    EXPECT_EQ(hooks[0]->enters, 1);
    EXPECT_EQ(a.object().getComponent<WindowHook>()->enters, 0);
}

TEST(Animator, RootMotionMovesTheObjectUnlessAComponentHandlesIt) {
    AnimScene s;
    Animator& plain = s.animator("Plain");
    Animator& handled = s.animator("Handled");
    // The presence of a component that handles root motion is what turns off movement for this
    // object.
    auto& taker = handled.object().addComponent<RootTaker>();
    plain.object().setRotation(Quat::euler(0, 90, 0));  // forward is +x
    for (Animator* a : {&plain, &handled}) a->setFloat("Speed", 1.0f);
    s.frames(1);
    ASSERT_EQ(plain.currentStateName(), "Walk");
    s.frames(8);  // one second of walking

    // Nine frames and not eight: the frame that switches to Walk moves the object too. 1.5 * 9 *
    // 0.125 gives 1.6875 units, along x because of the turn.
    EXPECT_NEAR(plain.object().position().x, 1.5f * 9 * kFrame, 1e-4f);
    EXPECT_NEAR(plain.object().position().z, 0.0f, 1e-4f);
    EXPECT_EQ(handled.object().position(), Vec3::zero()) << "a handler stops automatic movement";
    ASSERT_FALSE(taker.deltas.empty());
    EXPECT_NEAR(taker.deltas.back().z, 1.5f * kFrame, 1e-5f);

    plain.applyRootMotion = false;
    // Taken after the switch is off, so the two frames below must add nothing to it.
    Vec3 before = plain.object().position();
    s.frames(2);
    EXPECT_EQ(plain.object().position(), before);
    // The value covers one frame, 1.5 * 0.125 = 0.1875, and does not add up over the two frames
    // just run.
    EXPECT_NEAR(plain.deltaPosition().length(), 1.5f * kFrame, 1e-5f) << "displacement is still reported";
}

TEST(Animator, CrossFadeBlendsAndReportsTheNextState) {
    AnimScene s;
    Animator& a = s.animator();
    s.frames(1);
    // A fade of 0.5 takes four frames here. Until it ends, the current state is still the old one
    // and the target is seen as the next state.
    ASSERT_TRUE(a.crossFade("Walk", 0.5f));
    s.frames(2);
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.nextStateName(), "Walk");
    // Idle adds no movement, so Walk at half weight gives 0.5 * 1.5 * 0.125 = 0.09375.
    EXPECT_NEAR(a.deltaPosition().z, 0.5f * 1.5f * kFrame, 1e-5f) << "half way through the fade";
    s.frames(2);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_FALSE(a.play("Nowhere"));
    // The second argument is the normalized start time; one frame of the 1 s clip adds 0.125 to
    // it, which gives 0.625.
    EXPECT_TRUE(a.play("Attack", 0.5f));
    s.frames(1);
    EXPECT_EQ(a.normalizedTime(), 0.625f);
}

TEST(Animator, IkPassRecordsGoalsAndBonesAreNamedChildren) {
    AnimScene s;
    Animator& a = s.animator();
    auto& looker = a.object().addComponent<Looker>();
    auto& hips = s.runtime->createObject("Hips", &a.object());
    auto& spine = s.runtime->createObject("mixamo:Spine", &hips);
    // Maps the bone to an object whose name differs from the bone's own. Hips needs no entry,
    // since its object bears the bone's name, and Spine is found although it sits below Hips and
    // not directly below the animator.
    a.boneNames.push_back({HumanBone::Spine, "mixamo:Spine"});
    s.frames(1);
    EXPECT_EQ(a.getBoneTransform(HumanBone::Hips), &hips);
    EXPECT_EQ(a.getBoneTransform(HumanBone::Spine), &spine);
    EXPECT_EQ(a.getBoneTransform(HumanBone::Head), nullptr);
    EXPECT_EQ(looker.passes, 1);
    EXPECT_EQ(a.ik().lookAtPosition, Vec3(1, 2, 3));
    // The looker asked for 1.5, so this shows the upper limit of 1.
    EXPECT_EQ(a.ik().lookAtWeight, 1.0f);
    EXPECT_EQ(a.ik().goals[static_cast<int>(IkGoal::LeftHand)].positionWeight, 1.0f);
    EXPECT_EQ(spine.localRotation(), Quat::euler(0, 30, 0));

    // With the looker off nobody sets the weight again, so the 0 below comes from the clearing
    // itself.
    looker.setEnabled(false);
    s.frames(1);
    EXPECT_EQ(a.ik().lookAtWeight, 0.0f) << "weights are cleared every pass";
}

TEST(Animator, DisabledAnimatorIsFrozen) {
    AnimScene s;
    Animator& a = s.animator();
    auto& taker = a.object().addComponent<RootTaker>();
    auto& looker = a.object().addComponent<Looker>();
    a.setTrigger("Attack");
    s.frames(2);
    auto* hook = a.object().getComponent<WindowHook>();
    ASSERT_NE(hook, nullptr);
    // Snapshots of the time and of the three kinds of callback, to compare with after the animator
    // is switched off.
    const float t = a.normalizedTime();
    const auto updates = hook->seen.size();
    const auto roots = taker.deltas.size();
    const int passes = looker.passes;
    a.setEnabled(false);
    // Attack stands at 0.25 here. Ten more frames would carry it to 1.5 and so back to Idle if the
    // animator were still running.
    s.frames(10);
    EXPECT_EQ(a.normalizedTime(), t);
    EXPECT_EQ(a.currentStateName(), "Attack");
    EXPECT_EQ(hook->seen.size(), updates);
    EXPECT_EQ(taker.deltas.size(), roots);
    EXPECT_EQ(looker.passes, passes);
    a.setEnabled(true);
    s.frames(1);
    EXPECT_GT(a.normalizedTime(), t);
}

// A brain created before the Animator on the same object sets parameters in its creation step.
struct EarlyBrain : Component {
    void onCreate() override { object().getComponent<Animator>()->setFloat("Speed", 1.0f); }
};

TEST(Animator, ParametersSetBeforeTheAnimatorsOwnCreationStepAreKept) {
    AnimScene s;
    auto& o = s.runtime->createObject("Zombie");
    // Both components must be in place before any creation step runs: the brain looks for the
    // Animator in its own step, and the controller name has to be set by then.
    o.setActive(false);
    o.addComponent<EarlyBrain>();
    auto& a = o.addComponent<Animator>();
    a.controller = "Zombie";
    // Emptied so that the check below sees just what activation logs, such as a complaint about
    // Speed being an unknown parameter.
    s.runtime->log().clearCaptured();
    o.setActive(true);
    EXPECT_EQ(a.getFloat("Speed"), 1.0f);
    EXPECT_TRUE(s.runtime->log().captured().empty());
    s.frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
    // The early setFloat and the animator's own creation step must not both make hook copies.
    EXPECT_EQ(o.getComponents<WindowHook>().size(), 1u) << "hooks are copied once";
}

TEST(Animator, ReplacingAControllerLeavesRunningAnimatorsOnTheirData) {
    AnimScene s;
    Animator& a = s.animator();
    s.frames(1);
    AnimatorControllerData other;
    // Has no Walk state and no Speed parameter, so an animator that reaches Walk afterwards must
    // be using the earlier data.
    other.states = {state("Sleep", 2.0f)};
    s.runtime->service<Animation>().addController("Zombie", other);
    a.setFloat("Speed", 1.0f);
    s.frames(2);
    EXPECT_EQ(a.currentStateName(), "Walk") << "the old data is still alive for it";
    auto& fresh = s.runtime->createObject("Fresh").addComponent<Animator>();
    fresh.controller = "Zombie";
    fresh.setControllerData(s.runtime->service<Animation>().controller("Zombie"));
    // The state is set as soon as the data is given, before any frame runs; with no default named,
    // the sole state is the one it starts in.
    EXPECT_EQ(fresh.currentStateName(), "Sleep");
    // Dropping the registered controllers must not take the data away from an animator that is
    // using it.
    s.runtime->service<Animation>().clearControllers();
    s.frames(1);
    EXPECT_EQ(fresh.currentStateName(), "Sleep");
}

TEST(Animator, UnknownNamesAreLoggedOnce) {
    AnimScene s;
    auto& o = s.runtime->createObject("Lost");
    auto& lost = o.addComponent<Animator>();  // created before its controller name was set
    EXPECT_EQ(lost.currentStateName(), "");
    Animator& a = s.animator();
    // Clears what setup may have logged, so the count below covers these calls alone.
    s.runtime->log().clearCaptured();
    a.setBool("Nope", true);
    a.setBool("Nope", false);
    // Reading an unknown parameter gives false. Two writes and this read name it three times, yet
    // one line is logged.
    EXPECT_FALSE(a.getBool("Nope"));
    EXPECT_EQ(s.runtime->log().count("Animator on \"Zombie\": no parameter named \"Nope\""), 1);

    auto& named = s.runtime->createObject("Named");
    // Holding the object inactive lets the name be set first, so the creation step on activation
    // looks up Missing and not an empty name.
    named.setActive(false);
    auto& b = named.addComponent<Animator>();
    b.controller = "Missing";
    named.setActive(true);
    EXPECT_TRUE(s.runtime->log().contains("Animator on \"Named\": no animation controller named \"Missing\""));
    s.frames(1);  // an empty controller does nothing, and does not crash
    EXPECT_EQ(b.currentStateName(), "");
}

}  // namespace
