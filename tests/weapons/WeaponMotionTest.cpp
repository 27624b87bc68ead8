// The procedural weapon motion: reload, sway and bob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/ClipPlayer.h"
#include "player/TouchCameraInput.h"
#include "support/WeaponRig.h"

using namespace platform;
using namespace Corvane;
using testsupport::WeaponRig;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// An armed rig whose weapon in the hands is moved by nothing but the reload routine.
WeaponRig& stillRig(WeaponRig& rig, double frameSeconds) {
    rig.frames(static_cast<int>(2.0 / frameSeconds), frameSeconds);
    rig.motion(0).DebugTransform = true;
    return rig;
}

int framesUntilReloaded(WeaponRig& rig, double frameSeconds) {
    int n = 0;
    while (rig.ammo->isReloading && n < 1000) {
        rig.rt.tick(frameSeconds);
        ++n;
    }
    return n;
}

TEST(WeaponReload, TheDefaultProceduralReloadLastsThreeTimesItsDurationInWholeFrames) {
    struct Case {
        const char* name;
        double frame;
        int frames;
    };
    const std::vector<Case> cases = {
        {"1/64 s frames: exactly 2.25 s", 1.0 / 64.0, 144},
        {"60 fps: the phases round up to 46 + 23 + 23 + 23 + 23", 1.0 / 60.0, 138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        stillRig(rig, c.frame);
        rig.motion(0).StartProceduralReloadCorvane(rig.weapons[0]);
        EXPECT_TRUE(rig.ammo->isReloading);
        EXPECT_TRUE(rig.motion(0)._weaponReload.currentlyReloading);
        EXPECT_EQ(framesUntilReloaded(rig, c.frame), c.frames);
        EXPECT_FALSE(rig.motion(0)._weaponReload.currentlyReloading);
    }
}

TEST(WeaponReload, LowersTiltsHoldsUntiltsAndRaisesTheWeapon) {
    const double f = 1.0 / 64.0;  // exact in binary: the phases are 48, 24, 24, 24, 24 frames
    auto designs = testsupport::threeWeapons();
    designs[0].rotation = {0.0f, 20.0f, 0.0f};  // the tilt comes after the rest rotation
    WeaponRig rig(designs);
    stillRig(rig, f);
    SceneObject& w = *rig.weapons[0];
    const ProceduralReload& r = rig.motion(0)._weaponReload;
    const Vec3 rest = w.localPosition();
    const Quat restRot = w.localRotation();
    const Quat tilted = restRot * Quat::euler(-45.0f, 0.0f, 30.0f);
    EXPECT_EQ(r.ReloadPositionOffset, Vec3(-0.075f, -0.1f, -0.1f));
    rig.motion(0).StartProceduralReloadCorvane(rig.weapons[0]);
    rig.frames(24, f);
    EXPECT_EQ(w.localPosition(), rest + r.ReloadPositionOffset * 0.5f);  // halfway down at 0.375 s
    rig.frames(24, f);
    // The lowering blends from the start by t / duration; its last frame is at 47/48.
    EXPECT_EQ(w.localPosition(), rest + r.ReloadPositionOffset * (47.0f / 48.0f));
    EXPECT_EQ(w.localRotation(), restRot);
    rig.frames(24, f);  // tilted over 0.375 s
    EXPECT_LT(angle(w.localRotation(), tilted), 0.01f);
    rig.frames(23, f);  // held
    EXPECT_LT(angle(w.localRotation(), tilted), 0.01f);
    EXPECT_TRUE(rig.ammo->isReloading);
    rig.frames(25, f);  // untilted
    EXPECT_LT(angle(w.localRotation(), restRot), 0.01f);
    EXPECT_EQ(w.localPosition(), rest + r.ReloadPositionOffset * (47.0f / 48.0f));
    rig.frames(24, f);  // raised: 144 frames, 2.25 s
    EXPECT_FALSE(rig.ammo->isReloading);
    EXPECT_EQ(w.localPosition(), rest);
}

// At 60 frames per second each float loop timer needs one frame more than its half-frame-rounded
// length: lowering on frames 0-45, tilting 46-68, holding until 92, untilting 92-114 and
// raising 115-137; the flags clear on frame 138.
TEST(WeaponReload, At60FpsThePhasesTake46And23FramesEach) {
    const double f = 1.0 / 60.0;
    auto designs = testsupport::threeWeapons();
    designs[0].rotation = {0.0f, 20.0f, 0.0f};
    WeaponRig rig(designs);
    stillRig(rig, f);
    SceneObject& w = *rig.weapons[0];
    auto same = [](Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
    auto samePos = [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    std::vector<int> moved, turned;  // frames on which the position / rotation changed
    Vec3 pos = w.localPosition();
    Quat rot = w.localRotation();
    rig.motion(0).StartProceduralReloadCorvane(rig.weapons[0]);
    int frame = 0;
    while (rig.ammo->isReloading && frame < 300) {
        rig.rt.tick(f);
        ++frame;
        if (!samePos(w.localPosition(), pos)) moved.push_back(frame);
        if (!same(w.localRotation(), rot)) turned.push_back(frame);
        pos = w.localPosition();
        rot = w.localRotation();
    }
    ASSERT_EQ(frame, 138);
    ASSERT_FALSE(moved.empty());
    ASSERT_FALSE(turned.empty());
    auto count = [](const std::vector<int>& v, int from, int to) {
        int n = 0;
        for (int x : v) n += x >= from && x <= to ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(moved, 1, 45), 45);   // lowering
    EXPECT_EQ(count(moved, 46, 115), 0);  // tilt, hold and untilt leave the position alone
    EXPECT_EQ(count(turned, 1, 46), 0);
    EXPECT_EQ(turned.front(), 47);        // the tilt's first frame blends by 0
    EXPECT_EQ(count(turned, 69, 92), 0);  // held
    auto firstFrom = [](const std::vector<int>& v, int from) {
        for (int x : v)
            if (x >= from) return x;
        return -1;
    };
    EXPECT_EQ(firstFrom(turned, 69), 93);  // the untilt's first frame blends by 0 too
    EXPECT_EQ(count(turned, 115, 138), 0);
    EXPECT_EQ(firstFrom(moved, 46), 116);  // and so does the raise's
    // The raise blends from the current position, so its last frames move it below float
    // resolution; most of its 22 frames still show.
    EXPECT_GE(count(moved, 116, 137), 15);
}

TEST(WeaponReload, AMeleeWeaponNeverReloads) {
    WeaponRig rig;
    rig.untilArmed();
    rig.switchAndSettle(WeaponRig::Request::Previous);
    ASSERT_EQ(rig.current(), 2);
    for (AnimationType type : {AnimationType::Procedural, AnimationType::Animation}) {
        rig.motion(2)._weaponReload._ReloadType = type;
        rig.motion(2).StartProceduralReloadCorvane(rig.weapons[2]);
        EXPECT_FALSE(rig.ammo->isReloading);
        EXPECT_EQ(rig.motion(2).runningRoutineCount(), 0u);
    }
}

TEST(WeaponReload, AReloadClipHoldsTheFlagsForItsLengthAndAMissingClipForOneFrame) {
    struct Case {
        const char* name;
        const char* clip;
        int frames;
    };
    const std::vector<Case> cases = {{"a 1.25 s clip", "Reload", 80}, {"no such clip", "Reload Fast", 1}};
    const double f = 1.0 / 64.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        stillRig(rig, f);
        auto& clips = rig.weapons[0]->addComponent<ClipPlayer>();
        clips.clips.push_back({"Reload", 1.25f, 1.0f, false});
        ProceduralReload& r = rig.motion(0)._weaponReload;
        r._ReloadType = AnimationType::Animation;
        r.weaponAnimation = &clips;
        r.reloadAnimationName = c.clip;
        rig.motion(0).StartProceduralReloadCorvane(rig.weapons[0]);
        EXPECT_TRUE(r.currentlyReloading);
        EXPECT_EQ(clips.isPlaying("Reload"), std::string(c.clip) == "Reload");
        EXPECT_EQ(framesUntilReloaded(rig, f), c.frames);
        EXPECT_FALSE(r.currentlyReloading);
    }
}

// An armed rig at one physics step per frame, its weapon at rest.
struct SwayRig : WeaponRig {
    SwayRig() { frames(static_cast<int>(2.0 / kStep), kStep); }
    Vec3 step() {
        const Vec3 before = weapons[0]->localPosition();
        rt.tick(kStep);
        return weapons[0]->localPosition() - before;
    }
};

TEST(WeaponSway, OneStepFromRestFollowsTheLookInput) {
    struct Case {
        const char* name;
        float mouseX, mouseY;
        bool touch;
        Vec3 touchVector;
        float moveAmount;
        Vec3 delta;
    };
    // From rest one 0.02 s step moves by (input x gain x 0.02) x (0.02 x moveSpeed 2).
    const std::vector<Case> cases = {
        {"Mouse X 1, gain 3: 0.06 x 0.04", 1.0f, 0.0f, false, {}, 3.0f, {0.0024f, 0.0f, 0.0f}},
        {"Mouse Y 1 moves it up", 0.0f, 1.0f, false, {}, 3.0f, {0.0f, 0.0024f, 0.0f}},
        {"Mouse X -0.5, gain 6", -0.5f, 0.0f, false, {}, 6.0f, {-0.0024f, 0.0f, 0.0f}},
        {"touch: InputVector.y x gain / 10 is sideways",
         0.0f,
         0.0f,
         true,
         {0.0f, 10.0f, 0.0f},
         3.0f,
         {0.0024f, 0.0f, 0.0f}},
        {"touch: InputVector.x x gain / 10 is vertical",
         0.0f,
         0.0f,
         true,
         {10.0f, 0.0f, 0.0f},
         3.0f,
         {0.0f, 0.0024f, 0.0f}},
        {"touch ignores the mouse axes", 1.0f, 1.0f, true, {}, 3.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwayRig rig;
        rig.motion(0)._weaponSway.moveAmount = c.moveAmount;
        if (c.touch) rig.rt.createObject("Look Area").addComponent<TouchCameraInput>();
        rig.keys().setAxis("Mouse X", c.mouseX);
        rig.keys().setAxis("Mouse Y", c.mouseY);
        rig.rt.tick(kStep);  // the input snapshot comes after this frame's physics step
        if (c.touch) {
            ASSERT_TRUE(TouchCameraInput::Instance);
            TouchCameraInput::Instance->InputVector = c.touchVector;  // read by the next physics step
        }
        EXPECT_EQ(rig.step(), c.delta);
    }
}

TEST(WeaponSway, ItFadesBackToTheRestPositionWhenTheLookInputStops) {
    SwayRig rig;
    const Vec3 rest = rig.motion(0)._weaponSway.defPos;
    rig.keys().setAxis("Mouse X", 1.0f);
    rig.frames(30, kStep);
    EXPECT_GT(rig.weapons[0]->localPosition().x, rest.x + 0.03f);
    rig.keys().setAxis("Mouse X", 0.0f);
    rig.frames(300, kStep);
    EXPECT_EQ(rig.weapons[0]->localPosition(), rest);
}

TEST(WeaponBob, EachStateRunsItsBobStateAndIdleRunsItTwice) {
    struct Case {
        const char* name;
        PlayerStates state;
        float phaseX;  // sideways phase after one step
        int passes;    // Offset calls whose last result stays
    };
    const std::vector<Case> cases = {
        {"Idle: the state's speed, then speed 1", PlayerStates::Idle, 0.02f + 0.02f / 3.5f, 2},
        {"Walking: once at its speed", PlayerStates::Walking, 0.02f, 1},
        {"Jumping has no BobState: sway only", PlayerStates::Jumping, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwayRig rig;
        UniversalBob& bob = rig.motion(0)._weaponBob;
        bob.bobStates = {BobState{"Idle"}, BobState{"Walking"}};
        rig.hub->currentPlayerState = c.state;
        const Vec3 rest = rig.weapons[0]->localPosition();
        UniversalBob expected = bob;
        Vec3 offset;
        const BobState& st = bob.bobStates[c.state == PlayerStates::Idle ? 0 : 1];
        for (int pass = 0; pass < c.passes; ++pass) offset = expected.Offset(pass == 0 ? st.speed : 1.0f, st, 0.02f);
        rig.rt.tick(kStep);
        EXPECT_NEAR(bob.x, c.phaseX, 1e-6f);
        EXPECT_EQ(rig.weapons[0]->localPosition(), rest + offset);
        if (c.passes > 0) {
            EXPECT_NE(offset, Vec3::zero());
        }
    }
}

TEST(WeaponBob, AimingAndDebugTransformStopBobAndSway) {
    struct Case {
        const char* name;
        bool aiming;
        bool debug;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"neither: bob and sway move it", false, false, true},
        {"aiming (canTween false)", true, false, false},
        {"DebugTransform", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwayRig rig;
        rig.motion(0)._weaponBob.bobStates = {BobState{"Walking"}};
        rig.hub->currentPlayerState = PlayerStates::Walking;
        rig.shooter(0)->ironSightProperties.useIronsight = false;  // canTween is set here, not by the aim tween
        rig.shooter(0)->ironSightProperties.canTween = !c.aiming;
        rig.motion(0).DebugTransform = c.debug;
        rig.keys().setAxis("Mouse X", 1.0f);
        const Vec3 rest = rig.weapons[0]->localPosition();
        rig.frames(5, kStep);
        EXPECT_EQ(rig.weapons[0]->localPosition() != rest, c.moves);
        EXPECT_EQ(rig.motion(0)._weaponBob.x != 0.0f, c.moves);
    }
}

TEST(WeaponBob, TheAnimatedBobCrossFadesTheStateClipAtItsSpeed) {
    SwayRig rig;
    auto& clips = rig.weapons[0]->addComponent<ClipPlayer>();
    clips.clips = {{"Idle", 2.0f, 1.0f, true}, {"Walk", 1.0f, 1.0f, true}, {"Run", 0.8f, 1.0f, true}};
    WeaponProceduralCorvane& m = rig.motion(0);
    m._weaponBobType = AnimationType::Animation;
    m._animatedBob.WeaponAnimation = &clips;
    m._animatedBob.IdleAnimation = "Idle";
    m._animatedBob.WalkAnimation = "Walk";
    m._animatedBob.WalkAnimationSpeed = 1.4f;
    m._animatedBob.RunAnimation = "Run";
    m._animatedBob.RunAnimationSpeed = 2.0f;
    rig.hub->currentPlayerState = PlayerStates::Walking;
    rig.frames(30, kStep);
    EXPECT_TRUE(clips.isPlaying("Walk"));
    EXPECT_FLOAT_EQ(clips.findClip("Walk")->speed, 1.4f);
    rig.hub->currentPlayerState = PlayerStates::Jumping;  // nothing new
    rig.frames(30, kStep);
    EXPECT_TRUE(clips.isPlaying("Walk"));
    rig.hub->currentPlayerState = PlayerStates::Crouching;  // no clip named: nothing new
    rig.frames(30, kStep);
    EXPECT_TRUE(clips.isPlaying("Walk"));
    // A firing firearm is left alone (the bob steps before the firearm, so it reads the state the
    // firearm published in the previous step).
    rig.inputs().shootInput = true;
    rig.shooter(0)->weaponState = WeaponState::Firing;
    rig.hub->currentPlayerState = PlayerStates::Running;
    rig.frames(30, kStep);
    EXPECT_FALSE(clips.isPlaying("Run"));
    rig.inputs().shootInput = false;
    rig.frames(30, kStep);
    EXPECT_TRUE(clips.isPlaying("Run"));
    EXPECT_FLOAT_EQ(clips.findClip("Run")->speed, 2.0f);
    rig.inputs().ironsightInput = true;  // aiming plays the idle clip outright
    rig.frames(1, kStep);
    EXPECT_TRUE(clips.isPlaying("Idle"));
    EXPECT_FALSE(clips.isPlaying("Run"));
}

}  // namespace
