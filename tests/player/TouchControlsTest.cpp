/*
 * Drives the on-screen controls and checks what they write into the player's input record. The
 * mapping functions lookDelta and joystickVector are checked with tables of values, and the
 * controls themselves run in TouchScene. A scripted touch reaches a control during the next tick
 * and ends up in its InputVector or in a flag of the record, whereas a direct OnPointerDown acts
 * at once. A new control also needs a tick before use, because its start-up is what switches the
 * record to touch mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/ui/Ui.h"
#include "player/ButtonInput.h"
#include "player/CorvaneFPSController.h"
#include "player/JoystickInput.h"
#include "player/TouchCameraInput.h"
#include "support/InertPlayer.h"
#include "support/StandardRuntime.h"

using namespace platform;
using namespace Corvane;

namespace {

using testsupport::kFrame;
using Type = ButtonInput::ButtonType;

// A touch-screen rig on a 1920 x 1080 screen: the player's input record (its controller is
// disabled so nothing but the controls writes it), a 300 px joystick in the bottom-left corner
// with its pivot at the corner, and buttons placed by the tests.
struct TouchScene : ::testing::Test {
    // Has to stay the first member: the references below are initialised from it, in the order of
    // declaration.
    Runtime rt{testsupport::standardSettings()};
    CorvaneFPSController& controller = testsupport::addInertPlayer(rt);
    CorvaneFPSInputs& inputs = controller.Inputs;
    ScriptedInputSource& touches = InputHost::source(rt.service<Input>());

    static UiRect& placeRect(SceneObject& o, Vec2 position, Vec2 size, Vec2 pivot) {
        auto& r = o.addComponent<UiRect>();
        // With both anchors in the bottom-left corner, the position says where the pivot lies in
        // pixels from that corner, and size is the plain width and height.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.size = size;
        return r;
    }
    // Background [100, 400] x [100, 400] on the screen (pivot at its bottom-left corner unless
    // told otherwise); the knob is a child centred on it.
    JoystickInput& addJoystick(Vec2 pivot = {0, 0}) {
        SceneObject& bg = rt.createObject("Joystick");
        // Moves the position along with the pivot, so the background covers the same square for
        // each pivot: {1, 1} puts the pivot at 400, 400 and the square still starts at 100.
        placeRect(bg, {100 + pivot.x * 300, 100 + pivot.y * 300}, {300, 300}, pivot);
        bg.addComponent<Image>();
        SceneObject& knob = rt.createObject("Knob", &bg);
        auto& kr = knob.addComponent<UiRect>();
        kr.size = {100, 100};
        // The knob lies over the middle of the background, so it must not catch the presses meant
        // for the joystick there.
        knob.addComponent<Image>().raycastTarget = false;
        return bg.addComponent<JoystickInput>();
    }
    ButtonInput& addButton(Type type, Vec2 position = {1600, 200}, bool withImage = true) {
        SceneObject& o = rt.createObject("Button");
        placeRect(o, position, {100, 100}, {0.5f, 0.5f});
        if (withImage) o.addComponent<Image>();
        auto& b = o.addComponent<ButtonInput>();
        // Set before the first tick, so start-up already sees the final type.
        b._ButtonType = type;
        return b;
    }
    // Finds the knob by name, so it is meant for scenes with a single joystick.
    Vec2 knobAt() const { return rt.find("Knob")->getComponent<UiRect>()->anchoredPosition; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt.tick(kFrame);
    }
};

// --- the look area -----------------------------------------------------------------------

Touch at(float x, float y, float dx, float dy) {
    Touch t;
    t.position = {x, y};
    t.deltaPosition = {dx, dy};
    return t;
}

TEST(TouchLookDelta, FollowsTheFirstFingerRightOfTheMiddle) {
    // The expected vector has the axes crossed, as it holds rotations: sideways movement turns
    // about y and upward movement about x, so a delta of {3, 4} becomes {4, 3, 0}.
    struct Row {
        const char* what;
        std::vector<Touch> touches;
        Vec3 expected;
    } rows[] = {
        {"swipe right", {at(1500, 500, 10, 0)}, {0, 10, 0}},
        {"swipe up", {at(1500, 500, 0, 10)}, {10, 0, 0}},
        {"no touch", {}, {0, 0, 0}},
        {"left half only", {at(300, 500, 10, 10)}, {0, 0, 0}},
        {"exactly on the middle line", {at(960, 500, 10, 10)}, {0, 0, 0}},
        {"one pixel right of it", {at(961, 500, 3, 4)}, {4, 3, 0}},
        {"left then right: the second", {at(300, 500, 7, 7), at(1500, 500, -5, 2)}, {2, -5, 0}},
        {"both right: the first", {at(1000, 500, 1, 0), at(1500, 500, 9, 9)}, {0, 1, 0}},
        {"a third finger is never read", {at(300, 500, 1, 1), at(400, 500, 1, 1), at(1500, 500, 9, 9)}, {0, 0, 0}},
    };
    // The middle is 1920 / 2 = 960 and a finger must be strictly beyond it, so 960 gives nothing
    // and 961 counts. Only the first two touches are looked at, which is why a third on the right
    // is lost when both others are on the left.
    for (const Row& r : rows)
        EXPECT_EQ(lookDelta(r.touches.data(), static_cast<int>(r.touches.size()), 1920), r.expected) << r.what;
    // Integer half of an odd width: 961 / 2 = 480, so x = 480.5 is already right of it.
    Touch odd = at(480.5f, 10, 1, 0);
    EXPECT_EQ(lookDelta(&odd, 1, 961), (Vec3{0, 1, 0}));
}

TEST_F(TouchScene, LookAreaTurnsFingerMovementIntoAPerFrameDelta) {
    auto& look = rt.createObject("Look Area").addComponent<TouchCameraInput>();
    frames();
    EXPECT_TRUE(inputs.usingMobileInputs);
    EXPECT_EQ(TouchCameraInput::Instance.get(), &look);

    touches.touchBegin(0, {300, 300});  // joystick side
    touches.touchBegin(1, {1200, 500});
    // Gives both touches a frame in which they begin, so that the move afterwards is a delta of
    // its own: 1210 - 1200 = 10.
    frames();
    touches.touchMove(1, {1210, 500});
    frames();
    EXPECT_EQ(look.InputVector, (Vec3{0, 10, 0}));
    frames();  // held still: the delta is per frame
    EXPECT_EQ(look.InputVector, Vec3::zero());
    touches.touchMove(1, {1210, 510});
    frames();
    EXPECT_EQ(look.InputVector, (Vec3{10, 0, 0}));
    // Ending the right finger first leaves none in the look area, and the vector must read zero
    // afterwards.
    touches.touchEnd(1);
    touches.touchEnd(0);
    frames(2);
    EXPECT_EQ(look.InputVector, Vec3::zero());

    look.object().destroy();
    frames();
    EXPECT_FALSE(TouchCameraInput::Instance);
}

// --- the joystick ------------------------------------------------------------------------

TEST(TouchJoystickMapping, CornerPivotMapsTheBackgroundOntoTheUnitSquare) {
    const Vec2 size{300, 300};
    struct Row {
        const char* what;
        Vec2 local, pivot;
        Vec3 expected;
    } rows[] = {
        {"centre", {150, 150}, {0, 0}, {0, 0, 0}},
        {"right edge", {300, 150}, {0, 0}, {1, 0, 0}},
        {"top edge", {150, 300}, {0, 0}, {0, 0, 1}},
        {"a pixel off centre: no dead zone", {151.5f, 150}, {0, 0}, {0.01f, 0, 0}},
        {"far beyond the right edge", {900, 150}, {0, 0}, {1, 0, 0}},
        {"corner: length 1, not 1.41", {300, 300}, {0, 0}, {0.70710678f, 0, 0.70710678f}},
        {"pivot at the top-right corner, centre", {-150, -150}, {1, 1}, {0, 0, 0}},
        {"pivot at the top-right corner, left edge", {-300, -150}, {1, 1}, {-1, 0, 0}},
        {"pivot at the top-left corner: each axis takes its own sign", {225, -75}, {0, 1}, {0.5f, 0, 0.5f}},
    };
    // The local point is measured from the pivot. With the pivot at 0 an axis is 2 * 151.5 / 300 -
    // 1 = 0.01; with the pivot at 1 it is 2 * -75 / 300 + 1 = 0.5. A result longer than 1 is
    // scaled back to length 1, so 900 gives 5 and then 1, and the corner {1, 1} becomes 0.7071 on
    // each axis.
    for (const Row& r : rows) EXPECT_EQ(joystickVector(r.local, size, r.pivot), r.expected) << r.what;
}

TEST_F(TouchScene, JoystickDragBeyondTheEdgeAndRelease) {
    JoystickInput& stick = addJoystick();
    frames();
    EXPECT_TRUE(inputs.usingMobileInputs);
    EXPECT_EQ(JoystickInput::Instance.get(), &stick);
    EXPECT_TRUE(stick.KnobImage);

    touches.touchBegin(0, {250, 250});  // the centre
    frames();
    EXPECT_EQ(stick.InputVector, Vec3::zero());
    touches.touchMove(0, {280, 250});  // 30 px right: 0.2, no dead zone
    frames();
    EXPECT_EQ(stick.InputVector, (Vec3{0.2f, 0, 0}));
    // The knob moves by the vector times 300 / 2, so 0.2 * 150 puts it right under the finger, 30
    // px from the centre.
    EXPECT_EQ(knobAt(), (Vec2{30, 0}));

    // Each axis is 1050 px from the pivot and maps to 6. Scaling to length 1 leaves 0.7071, so the
    // knob stops about 106 px out on each axis, on a circle of 150 px.
    touches.touchMove(0, {250 + 900, 250 + 900});  // far beyond the top-right corner
    frames();
    EXPECT_NEAR(stick.InputVector.length(), 1.0f, 1e-6f);
    EXPECT_EQ(stick.InputVector, (Vec3{0.70710678f, 0, 0.70710678f}));
    // width / KnobRestriction along that direction, per axis.
    EXPECT_EQ(knobAt(), (Vec2{0.70710678f * 150, 0.70710678f * 150}));

    touches.touchEnd(0);
    frames();
    EXPECT_EQ(stick.InputVector, Vec3::zero());
    EXPECT_EQ(knobAt(), Vec2{});
}

TEST_F(TouchScene, JoystickKnobTravelFollowsKnobRestriction) {
    JoystickInput& stick = addJoystick();
    // The knob's reach is the background's width divided by this value: 300 / 3 = 100 px.
    stick.KnobRestriction = 3.0f;
    frames();
    touches.touchBegin(0, {250, 250});
    frames();
    // The finger has left the background, but the drag still belongs to the joystick that was
    // pressed.
    touches.touchMove(0, {250, 2000});  // straight up, off the background
    frames();
    EXPECT_EQ(stick.InputVector, (Vec3{0, 0, 1}));
    EXPECT_EQ(knobAt(), (Vec2{0, 100}));
}

TEST_F(TouchScene, JoystickIgnoresAPressThatCannotBeConverted) {
    JoystickInput& stick = addJoystick();
    frames();
    PointerEvent e;
    e.position = {280, 250};
    stick.OnPointerDown(e);
    // A known value that is not zero, so that both a reset and a new position would be noticed
    // below.
    ASSERT_EQ(stick.InputVector, (Vec3{0.2f, 0, 0}));
    SceneObject& inactiveCamera = rt.createObject("Camera");
    inactiveCamera.setActive(false);
    e.pressCamera = &inactiveCamera;  // the conversion refuses a camera that is not active
    // If it were converted, this corner would give a negative value on both axes. A refused
    // conversion must keep the last vector instead.
    e.position = {100, 100};
    stick.OnDrag(e);
    EXPECT_EQ(stick.InputVector, (Vec3{0.2f, 0, 0}));
}

TEST_F(TouchScene, InstanceIsTheLastCreatedAndReadsNoneOnceItIsDestroyed) {
    JoystickInput& firstStick = addJoystick();
    JoystickInput& stick = addJoystick();
    auto& firstLook = rt.createObject("Look Area").addComponent<TouchCameraInput>();
    auto& look = rt.createObject("Look Area").addComponent<TouchCameraInput>();
    frames();
    EXPECT_EQ(JoystickInput::Instance.get(), &stick);
    EXPECT_EQ(TouchCameraInput::Instance.get(), &look);

    firstStick.object().destroy();  // not the registered one: nothing changes
    firstLook.object().destroy();
    frames();
    EXPECT_EQ(JoystickInput::Instance.get(), &stick);
    EXPECT_EQ(TouchCameraInput::Instance.get(), &look);

    stick.object().destroy();
    look.object().destroy();
    frames();
    EXPECT_FALSE(JoystickInput::Instance);
    EXPECT_FALSE(TouchCameraInput::Instance);
}

// --- buttons -----------------------------------------------------------------------------

struct ButtonRow {
    Type type;
    // A pointer to a member: it names one bool of the record without an object, and in.*flag reads
    // or writes it in a given record.
    bool CorvaneFPSInputs::*flag;
    bool held;  // true while held; otherwise toggled per press
};
// Expected behaviour by type. The position of a row here is also the position of its flag in
// allFlags, so the checks follow along when rows are added or moved.
const ButtonRow kButtons[] = {
    {Type::Run, &CorvaneFPSInputs::runInput, false},
    {Type::Crouch, &CorvaneFPSInputs::crouchInput, false},
    {Type::Jump, &CorvaneFPSInputs::jumpInput, true},
    {Type::Shoot, &CorvaneFPSInputs::shootInput, true},
    {Type::Reload, &CorvaneFPSInputs::reloadInput, true},
    {Type::Ironsight, &CorvaneFPSInputs::ironsightInput, false},
    {Type::Inventory, &CorvaneFPSInputs::inventoryInput, false},
    {Type::PreviousWeapon, &CorvaneFPSInputs::previousWeaponInput, true},
    {Type::NextWeapon, &CorvaneFPSInputs::nextWeaponInput, true},
    {Type::ZoomIn, &CorvaneFPSInputs::zoomInInput, true},
    {Type::ZoomOut, &CorvaneFPSInputs::zoomOutInput, true},
    {Type::Interaction, &CorvaneFPSInputs::interactionInput, true},
    {Type::Pause, &CorvaneFPSInputs::pauseInput, true},
    {Type::ThrowItem, &CorvaneFPSInputs::throwItemInput, true},
};

// Every flag a button may write, to check that a press writes its own flag and no other.
std::vector<bool> allFlags(const CorvaneFPSInputs& in) {
    std::vector<bool> out;
    for (const ButtonRow& r : kButtons) out.push_back(in.*r.flag);
    return out;
}

TEST(TouchButtonTypes, NumbersAreLevelData) {
    // Level data holds these numbers, so inserting or reordering types would change what placed
    // buttons do. The lookup by name has to agree with them as well.
    EXPECT_EQ(static_cast<int>(Type::Run), 0);
    EXPECT_EQ(static_cast<int>(Type::ZoomOut), 10);
    EXPECT_EQ(static_cast<int>(Type::Interaction), 11);
    EXPECT_EQ(static_cast<int>(Type::Pause), 12);
    EXPECT_EQ(static_cast<int>(Type::ThrowItem), 13);
    int value = -1;
    EXPECT_TRUE(typeOf<Type>().enumValue("ThrowItem", value));
    EXPECT_EQ(value, 13);
}

TEST_F(TouchScene, EachButtonWritesItsFlagAsHeldOrToggled) {
    for (const ButtonRow& r : kButtons) {
        // Overwrites the controller's own record, since inputs is a reference, so toggles left
        // over from the row before cannot leak into this one.
        inputs = CorvaneFPSInputs{};
        ButtonInput& b = addButton(r.type);
        frames();
        const char* name = typeOf<Type>().enumName(static_cast<int>(r.type));
        std::vector<bool> expected = allFlags(inputs);
        // The distance from the start of the table is the row's index. This works only because r
        // is a reference into kButtons; a copy would have an unrelated address.
        const std::size_t i = static_cast<std::size_t>(&r - kButtons);

        b.OnPointerDown({});
        expected[i] = true;
        EXPECT_EQ(allFlags(inputs), expected) << name << " pressed";
        b.OnPointerUp({});
        // After the first release Jump is back to false, while Crouch stays true until its second
        // press.
        expected[i] = !r.held;  // a held flag drops, a toggle keeps its new value
        EXPECT_EQ(allFlags(inputs), expected) << name << " released";
        b.OnPointerDown({});
        b.OnPointerUp({});
        expected[i] = false;  // second press: a toggle is back where it was
        EXPECT_EQ(allFlags(inputs), expected) << name << " second press";
        // Takes the button away before the next row puts its own in the same place.
        b.object().destroy();
        frames();
    }
}

TEST_F(TouchScene, ShootIsHeldBetweenTouchPressAndRelease) {
    addButton(Type::Shoot, {1600, 200});
    frames();
    touches.touchBegin(3, {1600, 200});
    frames();
    EXPECT_TRUE(inputs.shootInput);
    // No new event arrives in these frames, so the flag has to stay set on its own until the
    // release.
    frames(5);
    EXPECT_TRUE(inputs.shootInput);
    touches.touchEnd(3);
    frames();
    EXPECT_FALSE(inputs.shootInput);
}

TEST_F(TouchScene, CrouchPressedTwiceRestoresTheOriginalValue) {
    // Starting from true as well shows that a press inverts the flag and does not simply set it:
    // true, false, true.
    for (bool original : {false, true}) {
        ButtonInput& b = addButton(Type::Crouch, {1600, 200});
        frames();
        inputs.crouchInput = original;
        for (int press = 0; press < 2; ++press) {
            touches.touchBegin(1, {1600, 200});
            frames();
            EXPECT_EQ(inputs.crouchInput, press == 0 ? !original : original);
            touches.touchEnd(1);
            frames();
        }
        EXPECT_EQ(inputs.crouchInput, original);
        b.object().destroy();
        frames();
    }
}

TEST_F(TouchScene, InteractionPauseAndThrowHaveTouchButtons) {
    struct Row {
        Type type;
        bool CorvaneFPSInputs::*flag;
        Vec2 at;
    } rows[] = {
        {Type::Interaction, &CorvaneFPSInputs::interactionInput, {1500, 600}},
        {Type::Pause, &CorvaneFPSInputs::pauseInput, {1850, 1000}},
        {Type::ThrowItem, &CorvaneFPSInputs::throwItemInput, {1700, 400}},
    };
    // All three are on screen together, so each touch also has to reach the right one by its
    // position.
    for (const Row& r : rows) addButton(r.type, r.at);
    frames();
    for (const Row& r : rows) {
        touches.touchBegin(5, r.at);
        frames();
        EXPECT_TRUE(inputs.*r.flag) << static_cast<int>(r.type);
        touches.touchEnd(5);
        frames();
        EXPECT_FALSE(inputs.*r.flag) << static_cast<int>(r.type);
    }
}

TEST_F(TouchScene, TintShowsTheFlagAndAButtonWithoutImageStillWorks) {
    ButtonInput& shoot = addButton(Type::Shoot);
    ButtonInput& run = addButton(Type::Run, {1400, 200});
    ButtonInput& bare = addButton(Type::Reload, {1200, 200}, false);
    frames();
    Image& shootImage = *shoot.object().getComponent<Image>();
    // Half opacity stands for a flag that is off and full opacity for one that is on.
    EXPECT_EQ(shootImage.color, (Color{1, 1, 1, 0.5f}));
    shoot.OnPointerDown({});
    EXPECT_EQ(shootImage.color, (Color{1, 1, 1, 1.0f}));
    shoot.OnPointerUp({});
    EXPECT_EQ(shootImage.color, (Color{1, 1, 1, 0.5f}));

    Image& runImage = *run.object().getComponent<Image>();
    run.OnPointerDown({});
    run.OnPointerUp({});  // a toggle's release changes nothing
    // The tint follows the flag and not the finger: Run is still switched on after the release, so
    // the button stays bright.
    EXPECT_EQ(runImage.color, (Color{1, 1, 1, 1.0f}));

    // Without an image there is nothing to tint, and the handlers must skip that step yet still
    // write the flag.
    EXPECT_FALSE(bare.buttonImage);
    bare.OnPointerDown({});
    EXPECT_TRUE(inputs.reloadInput);
    bare.OnPointerUp({});
    EXPECT_FALSE(inputs.reloadInput);
}

TEST_F(TouchScene, EveryControlSwitchesToTouchModeAtStartAndTheSwitchIsOneWay) {
    enum class Control { Joystick, LookArea, Button };
    for (Control c : {Control::Joystick, Control::LookArea, Control::Button}) {
        // Cleared in each round, so that the control under test has to set it and not the one
        // before.
        inputs.usingMobileInputs = false;
        Component* control = nullptr;
        switch (c) {
            case Control::Joystick: control = &addJoystick(); break;
            case Control::LookArea: control = &rt.createObject("Look Area").addComponent<TouchCameraInput>(); break;
            case Control::Button: control = &addButton(Type::Jump); break;
        }
        // Adding the control is not enough; the switch happens in its start-up, during the next
        // tick.
        EXPECT_FALSE(inputs.usingMobileInputs) << "before start, control " << static_cast<int>(c);
        frames();
        EXPECT_TRUE(inputs.usingMobileInputs) << "control " << static_cast<int>(c);
        control->object().destroy();
        frames(2);
        EXPECT_TRUE(inputs.usingMobileInputs) << "after the control is gone, control " << static_cast<int>(c);
    }
}

TEST_F(TouchScene, TouchModeIgnoresKeyboardAndMouseAndReadsTheJoystick) {
    inputs.camController = nullptr;
    InputHost::source(rt.service<Input>()).pressKey(KeyCode::Mouse0);  // the record's default fire key
    frames();
    // Called by hand, because the disabled controller does not refresh the record during the
    // ticks.
    inputs.HandleInputs(rt.world());
    ASSERT_TRUE(inputs.shootInput) << "desktop mode polls the key";
    // The key is still held down, so only another poll of the keyboard and mouse could set the
    // flag again.
    inputs.shootInput = false;

    ButtonInput& shoot = addButton(Type::Shoot);
    JoystickInput& stick = addJoystick();
    frames();
    ASSERT_TRUE(inputs.usingMobileInputs);
    inputs.HandleInputs(rt.world());
    EXPECT_FALSE(inputs.shootInput) << "the held fire key is ignored in touch mode";
    shoot.OnPointerDown({});
    inputs.HandleInputs(rt.world());
    EXPECT_TRUE(inputs.shootInput) << "the refresh leaves the button's flag alone";

    stick.InputVector = {0.6f, 0, 0.8f};
    inputs.HandleInputs(rt.world());
    // The joystick's vector lies on the ground plane, so its z, not its y, becomes the second
    // input axis: {0.6, 0, 0.8} turns into {0.6, 0.8}.
    EXPECT_EQ(inputs.inputVector, (Vec2{0.6f, 0.8f}));
}

TEST_F(TouchScene, RigShowsTheControlsAtTheFirstTouchOnly) {
    for (bool atStart : {false, true}) {
        inputs.usingMobileInputs = false;
        SceneObject& rig = rt.createObject("Mobile Controls Rig");
        auto& r = rig.addComponent<MobileControlsRig>();
        r.showAtStart = atStart;
        JoystickInput& stick = addJoystick();
        // Hidden before the first tick, so the joystick has not started and cannot switch the
        // record to touch mode by itself.
        stick.object().setActive(false);
        stick.object().setParent(&rig);
        ButtonInput& jump = addButton(Type::Jump, {1600, 200});
        jump.object().setActive(false);
        jump.object().setParent(&rig);

        InputHost::source(rt.service<Input>()).pressKey(KeyCode::W);  // keys never reveal the controls
        frames(3);
        InputHost::source(rt.service<Input>()).releaseKey(KeyCode::W);
        EXPECT_EQ(inputs.usingMobileInputs, atStart);
        EXPECT_EQ(stick.object().activeInHierarchy(), atStart);

        touches.touchBegin(0, {280, 250});  // on the hidden stick: it only reveals the controls
        frames();
        EXPECT_TRUE(stick.object().activeInHierarchy());
        // With showAtStart the joystick was already active when the finger landed and reads 30 /
        // 150 = 0.2. Otherwise that touch is used up by revealing it, and the vector stays zero
        // until the next press.
        EXPECT_EQ(stick.InputVector, atStart ? (Vec3{0.2f, 0, 0}) : Vec3::zero());
        touches.touchEnd(0);
        frames();
        EXPECT_TRUE(inputs.usingMobileInputs);

        touches.touchBegin(1, {280, 250});
        frames();
        EXPECT_EQ(stick.InputVector, (Vec3{0.2f, 0, 0}));
        touches.touchEnd(1);
        frames();
        // Takes the child controls with it, so the next round does not find a second joystick in
        // the same place.
        rig.destroy();
        frames();
    }
}

TEST_F(TouchScene, ButtonsOutliveThePlayer) {
    ButtonInput& b = addButton(Type::Shoot);
    frames();
    ASSERT_NE(b._Inputs(), nullptr);
    // From here on the fixture's controller and inputs references must not be used, as their
    // object is gone; the rest of the test asks only the button.
    controller.object().destroy();
    frames();
    EXPECT_EQ(b._Inputs(), nullptr);
    b.OnPointerDown({});  // nothing to write: no crash
    b.OnPointerUp({});
}

}  // namespace
