#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameRegistry.h"
#include "inventory/Inventory.h"
#include "platform/input/InputHost.h"
#include "platform/level/LevelLoader.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/services/StandardServices.h"
#include "platform/ui/Ui.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"
#include "player/TouchCameraInput.h"
#include "player/gc_StateManager.h"
#include "support/InertPlayer.h"
#include "support/StandardRuntime.h"

using namespace platform;
using namespace Corvane;

namespace {

using testsupport::kFrame;

RuntimeSettings standard() { return testsupport::standardSettings(); }

// A player with a camera child. The player controller is present only for its input record and
// Instance (disabled, so it neither starts nor polls); the look area is disabled so a test can
// write its vector directly.
struct CameraScene : ::testing::Test {
    Runtime rt{standard()};
    CorvaneFPSController& controller = testsupport::addInertPlayer(rt);
    SceneObject& player = controller.object();
    SceneObject& cameraObject = rt.createObject("Main Camera", &player);
    SceneObject& weaponCamera = rt.createObject("Weapon Camera", &cameraObject);
    CameraController* cam = nullptr;

    template <class T>
    static T& disabled(T& c) {
        c.setEnabled(false);
        return c;
    }

    CameraController& addCamera(Vec2 limits = {-65.0f, 65.0f}) {
        cameraObject.setLocalPosition({0, 1.6f, 0});
        cam = &cameraObject.addComponent<CameraController>();
        cam->MinMaxAngle = limits;
        cam->weaponCamera = &weaponCamera.addComponent<Camera>();
        return *cam;
    }
    TouchCameraInput& addLookArea() {
        auto& look = rt.createObject("Look Area").addComponent<TouchCameraInput>();
        look.setEnabled(false);
        return look;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(kFrame);
    }
};

TEST_F(CameraScene, TouchDragTurnsYawTargetBySensitivityOverTenPerPixel) {
    CameraController& c = addCamera();
    TouchCameraInput& look = addLookArea();
    controller.Inputs.usingMobileInputs = true;
    look.InputVector = {0, 10, 0};  // 10 px sideways this frame
    frames(1);
    const float first = c.yRot;
    frames(3);
    EXPECT_FLOAT_EQ(first, 5.0f);
    EXPECT_FLOAT_EQ(c.yRot, 20.0f);
    EXPECT_FLOAT_EQ(c.xRot, 0.0f);

    look.InputVector = {10, 0, 0};  // finger moved up: pitch input 5, the view looks up
    frames(1);
    EXPECT_FLOAT_EQ(c.xRot, -5.0f);
}

TEST_F(CameraScene, DesktopLookReadsMouseAxesAndTouchModeIgnoresThem) {
    CameraController& c = addCamera();
    InputHost::source(rt.service<Input>()).setAxis("Mouse X", 0.5f);
    InputHost::source(rt.service<Input>()).setAxis("Mouse Y", 1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(c.yRot, 5.0f);   // 2 frames x 0.5 x 5
    EXPECT_FLOAT_EQ(c.xRot, -10.0f);

    controller.Inputs.usingMobileInputs = true;  // no look area: no look input at all
    frames(2);
    EXPECT_FLOAT_EQ(c.yRot, 5.0f);
    EXPECT_FLOAT_EQ(c.xRot, -10.0f);
}

TEST(CameraPitch, ClampTestsLowerBoundFirst) {
    struct Row {
        float xRot, p;
        Vec2 limits;
        float expected;
    } rows[] = {
        // The construction default (65, -65) admits no range: everything snaps to +-65.
        {0, 0, {65, -65}, 65},
        {0, 10, {65, -65}, 65},
        {0, -64, {65, -65}, 65},
        {0, -65, {65, -65}, -65},
        {0, -100, {65, -65}, -65},
        // Real limits, lower first.
        {0, 10, {-65, 65}, -10},
        {-60, 10, {-65, 65}, -65},
        {60, -10, {-65, 65}, 65},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(clampPitch(r.xRot, r.p, r.limits), r.expected) << r.xRot << " - " << r.p;
}

TEST_F(CameraScene, DefaultLimitsSnapThePitchInPlay) {
    CameraController& c = addCamera(CameraController{}.MinMaxAngle);
    frames(1);
    EXPECT_FLOAT_EQ(c.xRot, 65.0f);
}

TEST_F(CameraScene, SmoothedAnglesBecomeTheWorldRotationOfBothCameras) {
    // The spring's first frame from rest toward a 10 degree target, against the closed form
    // (omega = 2 / smooth time, x = omega dt, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3)).
    for (const float smooth : {0.1f, 0.3f}) {
        SCOPED_TRACE(smooth);
        CameraController& c = addCamera();
        c.lookSmoth = smooth;
        player.setEulerAngles({0, 90, 0});  // the body's own turn does not reach the camera
        InputHost::source(rt.service<Input>()).setAxis("Mouse X", 2.0f);
        frames(1);
        const float omega = 2.0f / smooth, x = omega * static_cast<float>(kFrame);
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        EXPECT_FLOAT_EQ(c.yRot, 10.0f);
        EXPECT_NEAR(c.currentYRot, 10.0f - 10.0f * (1.0f + x) * e, 1e-4f);
        EXPECT_NEAR(c.yRotVelocity, omega * x * 10.0f * e, 1e-3f);
        EXPECT_FLOAT_EQ(c.currentXRot, 0.0f) << "each angle keeps its own state";
        InputHost::source(rt.service<Input>()).setAxis("Mouse X", 0.0f);
        frames(120 * (smooth > 0.1f ? 3 : 1));
        EXPECT_NEAR(c.currentYRot, 10.0f, 1e-3f);
        const Quat expected = Quat::euler(c.currentXRot, c.currentYRot, 0);
        EXPECT_EQ(cameraObject.rotation(), expected);
        EXPECT_EQ(weaponCamera.rotation(), expected);
        c.destroy();
        player.setEulerAngles({0, 0, 0});
        frames(1);
    }
}

TEST_F(CameraScene, OpenInventoryStopsTheLookButNotTheBob) {
    CameraController& c = addCamera();
    c._cameraHeadBob.bobStates = {BobState{"Walking"}};
    auto& states = disabled(rt.createObject("State Manager").addComponent<gc_StateManager>());
    states.currentPlayerState = PlayerStates::Walking;
    auto& inventory = disabled(rt.createObject("Inventory").addComponent<Inventory>());
    inventory.inventoryIsOpen = true;
    InputHost::source(rt.service<Input>()).setAxis("Mouse X", 1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(c.yRot, 0.0f);
    EXPECT_GT(c._cameraHeadBob.x, 0.0f);
    EXPECT_NE(cameraObject.localPosition(), (Vec3{0, 1.6f, 0}));

    inventory.inventoryIsOpen = false;
    frames(1);
    EXPECT_FLOAT_EQ(c.yRot, 5.0f);
}

TEST_F(CameraScene, CursorRuleAtStart) {
    for (bool hide : {true, false}) {
        CameraController& c = addCamera();
        c.hideCursor = hide;
        frames(1);
        EXPECT_EQ(rt.service<Ui>().cursorLocked(), hide);
        EXPECT_EQ(rt.service<Ui>().cursorVisible(), !hide);
        c.destroy();
        frames(1);
    }
}

// --- head bob --------------------------------------------------------------------------------

TEST(CameraBob, DefaultCurveAndPhaseSpeeds) {
    UniversalBob bob;
    bob.Initialize();
    EXPECT_FLOAT_EQ(bob.curveTime, 2.0f);
    UniversalBob empty;
    empty.animationCurve = {};
    empty.Initialize();
    EXPECT_FLOAT_EQ(empty.curveTime, 0.0f);

    // Default state (speed 3.5, interval 3.5): 1 curve second per second sideways, 3.5 upward
    // (one wrap after 2 s of curve time).
    const BobState state;
    for (int i = 0; i < 100; ++i) bob.Offset(state.speed, state, 0.01f);
    EXPECT_NEAR(bob.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bob.y, 1.5f, 1e-3f);
}

TEST(CameraBob, OffsetSamplesTheCurveAtBothPhases) {
    // Flat keys (0,0) (0.5,1.5) (1.5,-1.5) (2,0), cubic Hermite with zero tangents between.
    struct Row {
        float dt;
        float curveX, curveY;  // curve values at x = dt and y = 3.5 dt (wrapped once)
    } rows[] = {
        {0.5f, 1.5f, -0.75f},       // x on a key; y 1.75, halfway from -1.5 up to 0
        {0.25f, 0.75f, 0.55078125f},  // x halfway up to 1.5; y 0.875, 3/8 of the way down
        {1.0f, 0.0f, -1.5f},        // x midway between +-1.5; y 3.5 wraps to the key at 1.5
    };
    const BobState state;
    for (const Row& r : rows) {
        UniversalBob bob;
        bob.Initialize();
        const Vec3 o = bob.Offset(state.speed, state, r.dt);
        EXPECT_NEAR(o.x, r.curveX * state.horizontalFactor, 1e-5f) << r.dt;
        EXPECT_NEAR(o.y, r.curveY * state.verticalFactor, 1e-5f) << r.dt;
        EXPECT_FLOAT_EQ(o.z, 0.0f);
    }
}

TEST(CameraBob, PhaseWrapsOncePerCall) {
    UniversalBob bob;
    bob.Initialize();
    BobState fast;
    fast.interval = 1.0f;
    fast.speed = 1.0f;
    bob.Offset(1.0f, fast, 5.0f);  // x 5 -> 3: one wrap only
    EXPECT_FLOAT_EQ(bob.x, 3.0f);
}

struct BobCase {
    PlayerStates state;
    float timeScale;
    float expectedX;  // sideways phase after one frame of dt
    bool moves;
};

TEST_F(CameraScene, HeadbobByState) {
    const float dt = 0.1f;
    BobCase cases[] = {
        {PlayerStates::Walking, 1.0f, dt * 3.5f / 3.5f, true},
        // Idle: the phases advance at the state's speed and then again at speed 1.
        {PlayerStates::Idle, 1.0f, dt * 2.0f / 4.0f + dt * 1.0f / 4.0f, true},
        {PlayerStates::Running, 1.0f, 0.0f, false},   // no BobState named Running
        {PlayerStates::Walking, 0.5f, 0.0f, false},   // aiming slow motion freezes the bob
        {PlayerStates::Walking, 0.9f, dt * 0.9f, true},  // 0.9 itself still bobs (scaled dt)
    };
    for (const BobCase& bc : cases) {
        SceneObject& o = rt.createObject("Bob Camera");
        o.setLocalPosition({0, 1.6f, 0});
        auto& c = disabled(o.addComponent<CameraController>());
        c._cameraHeadBob.bobStates = {BobState{"Walking"}, BobState{"Idle", 0.035f, 0.025f, 2.0f, 4.0f}};
        c.setEnabled(true);
        rt.time().setScale(1.0f);
        rt.tick(0.0);  // start: rest position captured, curve length read
        c.setEnabled(false);
        rt.time().setScale(bc.timeScale);
        rt.tick(dt);  // a frame of real length dt, so the scaled delta is dt * scale
        c.Headbob(bc.state);
        EXPECT_NEAR(c._cameraHeadBob.x, bc.expectedX, 1e-6f) << enumName(bc.state) << " @" << bc.timeScale;
        EXPECT_EQ(o.localPosition() != (Vec3{0, 1.6f, 0}), bc.moves) << enumName(bc.state);
        if (bc.moves) {
            // The shown offset is the last one computed: rest + curve(x) * horizontalFactor.
            EXPECT_NEAR(o.localPosition().x, c._cameraHeadBob.animationCurve.evaluate(c._cameraHeadBob.x) * 0.035f,
                        1e-6f);
        }
        o.destroy();
    }
}

// --- shake -----------------------------------------------------------------------------------

// Hosts a shake the way a weapon or the player does: the routine runs on the caller.
struct ShakeCaller : Component {};

TEST_F(CameraScene, ShakeLastsDurationOverFactorAndLeavesTheCameraWhereItWas) {
    CameraController& c = addCamera();
    auto& caller = rt.createObject("Weapon").addComponent<ShakeCaller>();
    InputHost::source(rt.service<Input>()).setAxis("Mouse X", 1.0f);
    frames(30);
    InputHost::source(rt.service<Input>()).setAxis("Mouse X", 0.0f);
    frames(120);  // settled

    const float amount = 2.0f;
    RoutineHandle h = caller.startRoutine(c.ShakeCamera(0.3f, amount, 0.3f));  // 1 s
    float worst = 0.0f;
    int frameCount = 0;
    while (h.running() && frameCount < 200) {
        rt.tick(kFrame);
        ++frameCount;
        worst = std::max(worst, angle(cameraObject.rotation(), Quat::euler(c.currentXRot, c.currentYRot, 0)));
    }
    EXPECT_NEAR(frameCount * kFrame, 1.0, 2.5 * kFrame);
    EXPECT_GT(worst, 0.0f);
    // One frame's jitter only: at most the amount per axis, never a random walk's growth.
    EXPECT_LT(worst, amount * 1.8f);
    frames(1);
    EXPECT_EQ(cameraObject.rotation(), Quat::euler(c.currentXRot, c.currentYRot, 0));
}

// A hit taken in a physics step starts the shake there; it still counts frame time.
struct PhysicsStepShaker : Component {
    CameraController* camera = nullptr;
    float duration = 0.0f;
    RoutineHandle handle;
    bool started = false;
    void onPhysicsStep() override {
        if (started) return;
        started = true;
        handle = startRoutine(camera->ShakeCamera(duration, 1.0f, 1.0f));
    }
};

TEST_F(CameraScene, ShakeStartedInAPhysicsStepCountsFrameTime) {
    CameraController& c = addCamera();
    frames(1);
    // Frames of 0.05 s against physics steps of 0.02 s: a shake of 0.03 s at factor 1 is used
    // up by the first frame's delta, so it jitters once and is over at the next frame.
    auto& shaker = rt.createObject("Zombie").addComponent<PhysicsStepShaker>();
    shaker.camera = &c;
    shaker.duration = 0.03f;
    rt.tick(0.05);
    ASSERT_TRUE(shaker.started);
    EXPECT_TRUE(shaker.handle.running());
    rt.tick(0.05);
    EXPECT_FALSE(shaker.handle.running());
}

TEST_F(CameraScene, ShakeEndsQuietlyWhenTheCameraIsDestroyed) {
    CameraController& c = addCamera();
    auto& caller = rt.createObject("Weapon").addComponent<ShakeCaller>();
    RoutineHandle h = caller.startRoutine(c.ShakeCamera(5.0f, 1.0f, 0.3f));
    frames(2);
    ASSERT_TRUE(h.running());
    cameraObject.destroy();
    frames(3);
    EXPECT_FALSE(h.running());
}

// --- level data ------------------------------------------------------------------------------

TEST(CameraLevelData, BobCurveAndStatesLoadFromTheLevel) {
    Runtime rt(standard());
    registerPlatformComponents(rt.registry());
    registerGameComponents(rt.registry());
    const char* text = R"({
      "objects": [
        {"name": "Main Camera", "position": [0, 1.6, 0],
         "children": [{"name": "Weapon Camera", "components": [{"type": "Camera"}]}],
         "components": [
          {"type": "CameraController", "fields": {
            "weaponCamera": "./Weapon Camera",
            "MinMaxAngle": [-65, 65],
            "_cameraHeadBob": {"animationCurve": [[2, 0], [0, 0], [1, 2]],
                               "bobStates": [{"headBobStateName": "Walking", "speed": 2}]}}}]}
      ]})";
    LevelLoadResult r = loadLevelText(rt, text, "camera.json");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    auto* c = rt.find("Main Camera")->getComponent<CameraController>();
    rt.tick(kFrame);
    EXPECT_EQ(c->MinMaxAngle, (Vec2{-65, 65}));
    EXPECT_FLOAT_EQ(c->_cameraHeadBob.curveTime, 2.0f);  // keys are sorted on load
    EXPECT_FLOAT_EQ(c->_cameraHeadBob.animationCurve.evaluate(0.5f), 1.0f);
    ASSERT_EQ(c->_cameraHeadBob.bobStates.size(), 1u);
    EXPECT_FLOAT_EQ(c->_cameraHeadBob.bobStates[0].speed, 2.0f);
    EXPECT_FLOAT_EQ(c->_cameraHeadBob.bobStates[0].interval, 3.5f);  // the default stays

    Runtime bad(standard());
    registerPlatformComponents(bad.registry());
    registerGameComponents(bad.registry());
    LevelLoadResult rb = loadLevelText(
        bad, R"({"objects": [{"name": "B", "components": [{"type": "ButtonInput", "fields": {"_ButtonType": "Fire"}}]}]})",
        "buttons.json");
    EXPECT_FALSE(rb.ok);
    ASSERT_FALSE(rb.errors.empty());
    EXPECT_NE(rb.errors.front().find("_ButtonType"), std::string::npos) << rb.errors.front();
}

}  // namespace
