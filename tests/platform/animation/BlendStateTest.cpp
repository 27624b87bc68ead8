#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/services/Modules.h"

using namespace platform;

namespace {

// A walk blend as a zombie uses it: standing, walking and running at thresholds 0, 1 and 2 of
// "Vertical".
AnimatorState walkBlend() {
    AnimatorState s;
    s.name = "Locomotion";
    s.blendParameter = "Vertical";
    s.rootMotionSpeed = {0, 0, 9};  // ignored by a blend
    s.motions = {{0.0f, {0, 0, 0}, 0.0f}, {1.0f, {0, 0, 1.2f}, 10.0f}, {2.0f, {0, 0, 3.0f}, 30.0f}};
    return s;
}

TEST(BlendState, RootMotionIsInterpolatedBetweenTheEnclosingThresholds) {
    struct Case {
        float value;
        float speed;
        float turn;
    };
    const std::vector<Case> cases = {
        {-1.0f, 0.0f, 0.0f},  // below the first threshold: the first motion
        {0.0f, 0.0f, 0.0f},  {0.5f, 0.6f, 5.0f},  {1.0f, 1.2f, 10.0f},
        {1.5f, 2.1f, 20.0f}, {2.0f, 3.0f, 30.0f}, {5.0f, 3.0f, 30.0f},  // above the last: the last motion
    };
    const AnimatorState s = walkBlend();
    for (const Case& c : cases) {
        const RootMotionRate r = s.rootMotionAt(c.value);
        EXPECT_NEAR(r.velocity.z, c.speed, 1e-5f) << "Vertical " << c.value;
        EXPECT_NEAR(r.turn, c.turn, 1e-4f) << "Vertical " << c.value;
    }
}

TEST(BlendState, PlainAndEmptyStates) {
    AnimatorState plain;
    plain.rootMotionSpeed = {0, 0, 1.5f};
    plain.rootTurnSpeed = 45.0f;
    EXPECT_FALSE(plain.isBlend());
    EXPECT_FLOAT_EQ(plain.rootMotionAt(7.0f).velocity.z, 1.5f) << "a plain state ignores the value";
    EXPECT_FLOAT_EQ(plain.rootMotionAt(7.0f).turn, 45.0f);

    AnimatorState empty = walkBlend();
    empty.motions.clear();
    EXPECT_FLOAT_EQ(empty.rootMotionAt(1.0f).velocity.z, 0.0f) << "a blend without motions moves nothing";

    AnimatorState same = walkBlend();
    same.motions = {{1.0f, {0, 0, 1}, 0}, {1.0f, {0, 0, 2}, 0}};  // equal thresholds: no division by 0
    EXPECT_FLOAT_EQ(same.rootMotionAt(1.0f).velocity.z, 1.0f);
    EXPECT_FLOAT_EQ(same.rootMotionAt(1.5f).velocity.z, 2.0f);
}

// The animator hands out the blend's displacement for the parameter's current value, scaled by
// the state's and the animator's speed, in the object's facing.
TEST(BlendState, AnimatorRootMotionFollowsTheParameter) {
    RuntimeSettings rs;
    rs.installServices = &installAnimationServices;
    Runtime rt(rs);
    AnimatorControllerData c;
    c.parameters = {{"Vertical", AnimatorParameterType::Float}};
    AnimatorState blend = walkBlend();
    blend.speed = 2.0f;
    c.states = {blend};
    rt.service<Animation>().addController("Zombie", c);
    SceneObject& o = rt.createObject("Zombie");
    o.setRotation(Quat::euler(0, 90, 0));  // facing +x
    auto& a = o.addComponent<Animator>();
    a.controller = "Zombie";
    a.setControllerData(rt.service<Animation>().controller("Zombie"));
    a.applyRootMotion = false;

    constexpr double kFrame = 0.125;
    struct Case {
        float vertical;
        float metresPerFrame;
    };
    for (const Case& k : std::vector<Case>{{0.0f, 0.0f}, {0.5f, 0.15f}, {1.5f, 0.525f}, {2.0f, 0.75f}}) {
        a.setFloat("Vertical", k.vertical);
        rt.tick(kFrame);
        EXPECT_NEAR(a.deltaPosition().x, k.metresPerFrame, 1e-5f) << "Vertical " << k.vertical;
        EXPECT_NEAR(a.deltaPosition().z, 0.0f, 1e-5f);
    }
}

}  // namespace
