#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameRegistry.h"
#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/level/InputScript.h"
#include "platform/level/LevelLoader.h"
#include "platform/services/StandardServices.h"
#include "platform/ui/Ui.h"
#include "player/ButtonInput.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"
#include "player/JoystickInput.h"
#include "player/TouchCameraInput.h"
#include "support/StandardRuntime.h"

using namespace platform;
using namespace Corvane;

namespace {

struct Outcome {
    Vec3 player;
    float yRot = 0, xRot = 0;
    bool touchMode = false;
    bool controlsShown = false;
    std::vector<std::string> errors;
};

// Plays the sample level with one of its input scripts, as the runner does (60 frames a second).
Outcome play(const std::string& scriptName, double seconds) {
    Outcome out;
    const std::string levels = std::string(CORVANE_SOURCE_DIR) + "/levels/";
    InputScript script;
    if (!loadInputScript(levels + scriptName, script, out.errors) || !checkInputScript(script, 60, out.errors))
        return out;
    Runtime rt(testsupport::standardSettings());
    registerPlatformComponents(rt.registry());
    registerGameComponents(rt.registry());
    LevelLoadResult level = loadLevelFile(rt, levels + "sample.json");
    out.errors.insert(out.errors.end(), level.errors.begin(), level.errors.end());
    if (!level.ok) return out;

    InputScriptPlayer player(script, 60);
    for (std::int64_t k = 1; k <= static_cast<std::int64_t>(seconds * 60); ++k) {
        player.apply(k, InputHost::source(rt.service<Input>()), &rt.service<Ui>(), rt.log());
        rt.tick(1.0 / 60.0);
    }
    SceneObject* body = rt.findByPath("Player");
    SceneObject* camera = rt.findByPath("Player/Main Camera");
    SceneObject* stick = rt.findByPath("Touch Canvas/Mobile Controls Rig/Joystick");
    if (!body || !camera || !stick) {
        out.errors.push_back("the sample level lacks the player, its camera or the joystick");
        return out;
    }
    out.player = body->position();
    out.yRot = camera->getComponent<CameraController>()->yRot;
    out.xRot = camera->getComponent<CameraController>()->xRot;
    out.touchMode = body->getComponent<CorvaneFPSController>()->Inputs.usingMobileInputs;
    out.controlsShown = stick->activeInHierarchy();
    return out;
}

TEST(TouchSampleLevel, TheTouchScriptWalksTheDesktopRouteAndLooksAround) {
    // Both scripts share the route up to 6.5 s (the player stops in the Hall); after that the
    // desktop script goes on elsewhere and the touch script only looks around.
    const Outcome desktop = play("sample.input", 6.9);
    const Outcome touch = play("sample_touch.input", 6.9);
    ASSERT_TRUE(desktop.errors.empty()) << desktop.errors.front();
    ASSERT_TRUE(touch.errors.empty()) << touch.errors.front();

    // The desktop run never touches the screen: the controls stay hidden and the keys drive it.
    EXPECT_FALSE(desktop.touchMode);
    EXPECT_FALSE(desktop.controlsShown);
    EXPECT_TRUE(touch.touchMode);
    EXPECT_TRUE(touch.controlsShown);

    // The player got well into the Hall both ways, and to the same place.
    EXPECT_GT(desktop.player.z, 6.0f);
    EXPECT_NEAR(touch.player.x, desktop.player.x, 0.05f);
    EXPECT_NEAR(touch.player.z, desktop.player.z, 0.05f);
    EXPECT_NEAR(touch.player.y, desktop.player.y, 0.05f);
    EXPECT_FLOAT_EQ(touch.yRot, 0.0f);

    // Then three 60 px swipes right at sensitivity 5, and 20 px up; the player stays put.
    const Outcome looked = play("sample_touch.input", 8.0);
    ASSERT_TRUE(looked.errors.empty()) << looked.errors.front();
    EXPECT_FLOAT_EQ(looked.yRot, 90.0f);
    EXPECT_FLOAT_EQ(looked.xRot, -10.0f);
    EXPECT_NEAR(looked.player.z, touch.player.z, 0.05f);
}

TEST(TouchSampleLevel, RigHasOneReachableButtonPerActionAndTheStickOnTheLeft) {
    RuntimeSettings settings = testsupport::standardSettings();
    Runtime rt(settings);
    registerPlatformComponents(rt.registry());
    registerGameComponents(rt.registry());
    LevelLoadResult level = loadLevelFile(rt, std::string(CORVANE_SOURCE_DIR) + "/levels/sample.json");
    ASSERT_TRUE(level.ok) << (level.errors.empty() ? "" : level.errors.front());
    SceneObject* rig = rt.findByPath("Touch Canvas/Mobile Controls Rig");
    ASSERT_NE(rig, nullptr);
    rig->getComponent<MobileControlsRig>()->ShowControls();
    rt.tick(1.0 / 60.0);

    Ui& ui = rt.service<Ui>();
    const float half = static_cast<float>(ui.screenWidth() / 2);
    std::set<int> actions;
    for (ButtonInput* b : rig->getComponentsInChildren<ButtonInput>()) {
        actions.insert(static_cast<int>(b->_ButtonType));
        const ScreenRect r = b->object().getComponent<UiRect>()->screenRect();
        const Vec2 centre{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
        EXPECT_GE(r.min.x, 0.0f) << b->object().name();
        EXPECT_LE(r.max.x, static_cast<float>(ui.screenWidth())) << b->object().name();
        EXPECT_GE(r.min.y, 0.0f) << b->object().name();
        EXPECT_LE(r.max.y, static_cast<float>(ui.screenHeight())) << b->object().name();
        // Nothing covers a button's centre: a touch there reaches this button.
        EXPECT_EQ(ui.raycast(centre), &b->object()) << b->object().name();
    }
    EXPECT_EQ(actions.size(), 14u);
    EXPECT_EQ(*actions.begin(), 0);
    EXPECT_EQ(*actions.rbegin(), 13);

    ASSERT_TRUE(JoystickInput::Instance);
    const ScreenRect stick = JoystickInput::Instance->object().getComponent<UiRect>()->screenRect();
    EXPECT_LT(stick.max.x, half);  // the look area never follows the joystick finger
    EXPECT_TRUE(TouchCameraInput::Instance);
}

}  // namespace
