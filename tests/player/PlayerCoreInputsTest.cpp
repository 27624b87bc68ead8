/*
 * Polls the player's input record by hand and checks the flags and the movement vector it derives
 * from scripted keys, buttons, axes and a joystick. Most tests share a fixture with its own small
 * input configuration; the last one uses the default configuration to check that the record's own
 * defaults fit it. A test sets the source first, then ticks the runtime, then polls, because the
 * poll reads the snapshot taken by the tick. The record carries state between polls, such as a
 * pending jump or last frame's previous-weapon flag, so some tests seed or keep it on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/services/StandardServices.h"
#include "platform/ui/Ui.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSInputs.h"
#include "player/JoystickInput.h"
#include "support/StandardRuntime.h"

using namespace platform;
using namespace Corvane;

namespace {

// The input record polled by hand after each frame's snapshot, as the controller does.
struct InputsScene : ::testing::Test {
    Runtime rt{testsupport::standardSettings()};
    CorvaneFPSInputs in;

    // Named buttons and axes without keys, so only what a test presses by name counts.
    InputsScene() {
        InputConfig config;
        // The two weapon names appear both as axes and as buttons because the record reads either
        // kind.
        for (const char* a : {"Horizontal", "Vertical", "NextWeapon", "PreviousWeapon"}) config.axes.push_back({a});
        // "Leap" exists so that a test can give the jump button a text that is configured and
        // still see it ignored.
        for (const char* b : {"Jump", "Leap", "Sprint", "NextWeapon", "PreviousWeapon"}) config.buttons.push_back({b});
        rt.service<Input>().setConfig(config);
    }
    ScriptedInputSource& src() { return InputHost::source(rt.service<Input>()); }
    // Tick before poll: whatever a test pressed before calling this is in the snapshot the poll
    // reads. The other way round, each press would show up one call late.
    void frame() {
        rt.tick(1.0 / 60.0);
        in.HandleInputs(rt.world());
    }
};

TEST_F(InputsScene, MovementVectorIsClampedToUnitLength) {
    struct Row {
        float h, v;
        float length;
    };
    const Row rows[] = {
        {1.0f, 1.0f, 1.0f},                       // corner: not the square root of 2
        {-1.0f, 1.0f, 1.0f}, {0.6f, 0.8f, 1.0f},  // already on the circle: kept
        {0.3f, 0.4f, 0.5f},                       // inside: kept as it is
        {0.0f, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        src().setAxis("Horizontal", r.h);
        src().setAxis("Vertical", r.v);
        frame();
        EXPECT_NEAR(in.inputVector.length(), r.length, 1e-5f) << r.h << "," << r.v;
        // The raw axes stay unclamped; the corner row keeps 1 and 1 here while the vector shrinks
        // to about 0.707 on each axis.
        EXPECT_FLOAT_EQ(in.horizontal, r.h);
        EXPECT_FLOAT_EQ(in.vertical, r.v);
        // A zero vector has no direction, so its dot product is not checked. For the corner row
        // the product is about 1.41; a reversed vector would make it negative.
        if (r.length > 0) {
            EXPECT_GT(in.inputVector.x * r.h + in.inputVector.y * r.v, 0.0f) << "direction kept";
        }
    }
}

TEST_F(InputsScene, TouchModeTakesTheJoystickCornerAtUnitLengthAndIgnoresKeysAndMouse) {
    auto& joystick = rt.createObject("Joystick").addComponent<JoystickInput>();
    joystick.setEnabled(false);  // the test writes its vector
    in.usingMobileInputs = true;
    in.runKey = KeyCode::LeftShift;
    in.jumpKey = KeyCode::Space;
    in.crouchKey = KeyCode::C;
    in.ReloadKey = KeyCode::R;
    in.InventoryKey = KeyCode::Tab;
    in.shootInput = true;  // written by a touch button; the record must leave it alone
    // Both axes point opposite to the joystick, so reading them by mistake would flip or cancel
    // the vector instead of passing unnoticed.
    src().setAxis("Horizontal", -1.0f);
    src().setAxis("Vertical", -1.0f);
    for (KeyCode k : {KeyCode::LeftShift, KeyCode::Space, KeyCode::C, KeyCode::R, KeyCode::Tab, KeyCode::Mouse0,
                      KeyCode::Mouse1, KeyCode::KeypadMinus, KeyCode::KeypadPlus})
        src().pressKey(k);
    for (const char* b : {"Jump", "Reload", "NextWeapon", "Inventory", "Pause", "Interaction", "ThrowItem"})
        src().pressButton(b);

    // The two halves of frame() written out, so that the joystick vector can be set between the
    // snapshot and the poll.
    rt.tick(1.0 / 60.0);
    // The stick's x and z become the vector's x and y. The corner (1, 1) has length 1.41 and is
    // scaled to 0.7071 on each axis, the square root of 0.5.
    joystick.InputVector = {1.0f, 0.0f, 1.0f};
    in.HandleInputs(rt.world());

    EXPECT_NEAR(in.inputVector.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(in.inputVector.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(in.inputVector.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(in.horizontal, 0.0f) << "desktop axes are not read in touch mode";
    EXPECT_FALSE(in.runInput);
    EXPECT_FALSE(in.jumpInput);
    EXPECT_FALSE(in.crouchInput);
    EXPECT_FALSE(in.reloadInput);
    EXPECT_FALSE(in.inventoryInput);
    EXPECT_FALSE(in.nextWeaponInput);
    EXPECT_FALSE(in.pauseInput);
    EXPECT_FALSE(in.zoomOutInput);
    EXPECT_TRUE(in.shootInput);
}

TEST_F(InputsScene, JumpButtonTextIsIgnoredTheButtonPolledIsJumpAndTheRequestLatches) {
    // "Leap" is a configured button, so a record that went by this text would see the press below.
    in.jumpButton = "Leap";
    in.jumpKey = KeyCode::Space;
    src().pressButton("Leap");
    src().pressKey(KeyCode::Space);
    frame();
    EXPECT_FALSE(in.jumpInput) << "neither the button's own text nor the key counts";
    src().releaseButton("Leap");
    src().pressButton("Jump");
    frame();
    EXPECT_TRUE(in.jumpInput);
    src().releaseButton("Jump");
    frame();
    // Two polls with the button up: the record does not clear the request by itself, so a single
    // press survives until something else resets it.
    frame();
    EXPECT_TRUE(in.jumpInput) << "pending until the controller's jump consumes it";

    // A fresh record with no pending jump, polled on the same runtime. Its jump button text is
    // left at the default, and in that case the key is what counts.
    CorvaneFPSInputs keyOnly;
    keyOnly.jumpKey = KeyCode::Space;
    src().pressKey(KeyCode::Space);  // still held from above: no new press
    rt.tick(1.0 / 60.0);
    keyOnly.HandleInputs(rt.world());
    EXPECT_FALSE(keyOnly.jumpInput) << "a held key is not a press";
    src().releaseKey(KeyCode::Space);
    // This tick records the key as up. Without it the release and the new press would fall into
    // one snapshot, and there would be no up state to press from.
    rt.tick(1.0 / 60.0);
    src().pressKey(KeyCode::Space);
    rt.tick(1.0 / 60.0);
    keyOnly.HandleInputs(rt.world());
    EXPECT_TRUE(keyOnly.jumpInput);
}

TEST_F(InputsScene, HeldTestUsesTheButtonWhenNamedElseTheKey) {
    struct Row {
        const char* button;
        bool buttonHeld, keyHeld, expected;
    };
    const Row rows[] = {
        {"", false, true, true},
        {"", true, false, false},
        {"Sprint", false, true, false},  // a named button hides the key
        {"Sprint", true, false, true},
    };
    for (const Row& r : rows) {
        // Drops what the previous row held, so each row starts with nothing pressed.
        src().clear();
        in.runButton = r.button;
        in.runKey = KeyCode::LeftShift;
        // The row decides what is physically held, apart from which source the record is told to
        // read. That separates "held but hidden" from "not held": with Sprint named and only the
        // key down, the flag must stay off.
        if (r.buttonHeld) src().pressButton("Sprint");
        if (r.keyHeld) src().pressKey(KeyCode::LeftShift);
        frame();
        EXPECT_EQ(in.runInput, r.expected)
            << "button '" << r.button << "' held " << r.buttonHeld << " key " << r.keyHeld;
    }
}

TEST_F(InputsScene, NextAndPreviousTogetherSetOnlyNextAlsoAsAxes) {
    struct Row {
        bool nextButton, prevButton;
        float nextAxis, prevAxis;
        bool prevLastFrame;
        bool expectNext, expectPrev;
    };
    const Row rows[] = {
        {true, true, 0, 0, false, true, false},
        {false, false, 1, 1, false, true, false},  // both as axes
        {false, true, 0, 0, false, false, true},
        {false, false, 0, -1, false, false, true},
        {false, false, 1, 0, false, true, false},
        // The next axis is read only when last frame's previous flag is off.
        {false, false, 1, 0, true, false, false},
    };
    for (const Row& r : rows) {
        src().clear();
        if (r.nextButton) src().pressButton("NextWeapon");
        if (r.prevButton) src().pressButton("PreviousWeapon");
        src().setAxis("NextWeapon", r.nextAxis);
        src().setAxis("PreviousWeapon", r.prevAxis);
        // Seeds the flag as if the last poll had left it, because the poll looks at the old value
        // before writing the new one. In the last row the next axis is 1 but the seeded flag
        // blocks it, and with no previous input the flag itself falls back to false, so both end
        // up off.
        in.previousWeaponInput = r.prevLastFrame;
        in.nextWeaponInput = false;
        frame();
        // The pointer difference is the row's index, printed when a check fails.
        EXPECT_EQ(in.nextWeaponInput, r.expectNext) << &r - rows;
        EXPECT_EQ(in.previousWeaponInput, r.expectPrev) << &r - rows;
    }
}

TEST_F(InputsScene, InventoryInputReleasesTheCursorOtherwiseTheCameraRuleApplies) {
    auto& cam = rt.createObject("Main Camera").addComponent<CameraController>();
    cam.setEnabled(false);
    cam.hideCursor = true;
    in.camController = &cam;
    // With the button name cleared, the Tab key drives the inventory flag.
    in.InventoryButton = "";
    in.InventoryKey = KeyCode::Tab;
    Ui& ui = rt.service<Ui>();

    frame();
    EXPECT_FALSE(in.inventoryInput);
    EXPECT_TRUE(ui.cursorLocked());
    EXPECT_FALSE(ui.cursorVisible());

    // hideCursor is still true here, so a free cursor shows that the inventory flag outranks the
    // camera's setting.
    src().pressKey(KeyCode::Tab);
    frame();
    EXPECT_TRUE(in.inventoryInput);
    EXPECT_FALSE(ui.cursorLocked());
    EXPECT_TRUE(ui.cursorVisible());

    src().releaseKey(KeyCode::Tab);
    // With the inventory closed the setting alone decides. It is applied at each poll, so flipping
    // it takes effect on the next frame in both directions.
    cam.hideCursor = false;
    frame();
    EXPECT_FALSE(ui.cursorLocked());
    EXPECT_TRUE(ui.cursorVisible());
    cam.hideCursor = true;
    frame();
    EXPECT_TRUE(ui.cursorLocked());
}

TEST_F(InputsScene, EveryHeldFlagFollowsItsOwnKey) {
    // Pointers to members let one loop assign a key field and read the matching flag. Jump is left
    // out because its flag latches and would stay set in the rows that follow.
    struct Row {
        KeyCode CorvaneFPSInputs::*key;
        bool CorvaneFPSInputs::*flag;
        KeyCode code;
    };
    // Button names cleared so each flag reads its key.
    in.ironSightButton = in.ReloadButton = in.InventoryButton = in.InteractionButton = in.PauseButton =
        in.ThrowItemButton = "";
    const Row rows[] = {
        {&CorvaneFPSInputs::crouchKey, &CorvaneFPSInputs::crouchInput, KeyCode::C},
        {&CorvaneFPSInputs::shootKey, &CorvaneFPSInputs::shootInput, KeyCode::Mouse0},
        {&CorvaneFPSInputs::ironSightInputKey, &CorvaneFPSInputs::ironsightInput, KeyCode::Mouse1},
        {&CorvaneFPSInputs::ReloadKey, &CorvaneFPSInputs::reloadInput, KeyCode::R},
        {&CorvaneFPSInputs::InventoryKey, &CorvaneFPSInputs::inventoryInput, KeyCode::Tab},
        {&CorvaneFPSInputs::InteractionKey, &CorvaneFPSInputs::interactionInput, KeyCode::E},
        {&CorvaneFPSInputs::PauseKey, &CorvaneFPSInputs::pauseInput, KeyCode::Escape},
        {&CorvaneFPSInputs::ThrowItemKey, &CorvaneFPSInputs::throwItemInput, KeyCode::G},
        {&CorvaneFPSInputs::ZoomOutKey, &CorvaneFPSInputs::zoomOutInput, KeyCode::KeypadMinus},
        {&CorvaneFPSInputs::ZoomInKey, &CorvaneFPSInputs::zoomInInput, KeyCode::KeypadPlus},
    };
    // The keys are assigned in a pass of their own, so that no flag still follows a default key
    // while another one is being tested.
    for (const Row& r : rows) in.*r.key = r.code;
    for (const Row& r : rows) {
        src().clear();
        src().pressKey(r.code);
        frame();
        // Checks the full grid, ten presses against ten flags. Comparing addresses makes the row's
        // own flag the one expected to be true, so two flags sharing a key would fail.
        for (const Row& other : rows)
            EXPECT_EQ(in.*other.flag, &other == &r)
                << "pressed " << keyCodeName(r.code) << ", flag of " << keyCodeName(other.code);
    }
}

// The record as constructed, against the game's default input configuration: every name it polls
// must be configured, and the keys it defaults to must drive their flags.
TEST(InputsDefaults, ConstructionDefaultsWorkWithTheDefaultConfiguration) {
    RuntimeSettings settings = testsupport::standardSettings();
    Runtime rt{settings};
    ScriptedInputSource& src = InputHost::source(rt.service<Input>());
    CorvaneFPSInputs in;
    // Forgets what was logged during construction; the scan at the end then covers just the polls
    // and the axis reads below.
    rt.log().clearCaptured();
    auto frame = [&] {
        rt.tick(1.0 / 60.0);
        in.HandleInputs(rt.world());
    };

    struct Row {
        KeyCode key;
        bool CorvaneFPSInputs::*flag;
    };
    const Row rows[] = {
        {KeyCode::Mouse0, &CorvaneFPSInputs::shootInput},
        {KeyCode::Mouse1, &CorvaneFPSInputs::ironsightInput},  // through the "Ironsight" button
        {KeyCode::KeypadMinus, &CorvaneFPSInputs::zoomOutInput},
        {KeyCode::KeypadPlus, &CorvaneFPSInputs::zoomInInput},
    };
    for (const Row& r : rows) {
        src.clear();
        src.pressKey(r.key);
        frame();
        for (const Row& other : rows)
            EXPECT_EQ(in.*other.flag, &other == &r)
                << "pressed " << keyCodeName(r.key) << ", flag of " << keyCodeName(other.key);
    }
    // The axes other parts read by the record's names or by the fixed look names.
    for (const std::string& axis : {in.mouseScrollWheel, std::string("Mouse X"), std::string("Mouse Y")})
        rt.service<Input>().axis(axis);
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. An unconfigured name shows up as such a log line and not as a failed call.
    for (const LogLine& line : rt.log().captured())
        EXPECT_EQ(line.text.rfind("Input: unknown", 0), std::string::npos) << line.text;
}

}  // namespace
