/*
 * Checks the Input service against a scripted source that stands for the device. A test changes
 * the source's raw state, a tick turns it into the frame's snapshot, and the queries answer from
 * that snapshot through the configured names of buttons and axes. Raw state lasts until it is
 * released or cleared, while the down and up answers hold for one frame only. Most steps therefore
 * come as a change, a frame and a check, and leaving out a frame changes the meaning of the next
 * check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A project that adds two buttons to the runtime's own configuration, one with an alternate key.
RuntimeSettings withProjectInput() {
    // Works on a copy of the defaults, so the project's buttons are added behind the runtime's own
    // instead of replacing them. In each entry the name is followed by the main and the alternate
    // key, with None for no alternate.
    auto config = std::make_shared<InputConfig>(InputConfig::defaults());
    config->buttons.push_back({"Pause", KeyCode::Escape, KeyCode::P});
    config->buttons.push_back({"Reload", KeyCode::R, KeyCode::None});
    RuntimeSettings s;
    s.project.input = config;
    return s;
}

// Keeps the order of the configuration, so the comparisons also fix that project buttons come
// after the default one.
std::vector<std::string> buttonNames(const InputConfig& c) {
    std::vector<std::string> names;
    for (const auto& b : c.buttons) names.push_back(b.name);
    return names;
}

struct InputFixture : ::testing::Test {
    // The settings must be in place before Input is installed, since the service takes its
    // configuration from them at its start. The references below depend on this order of
    // declaration.
    Runtime runtime{withProjectInput()};
    Input& input = runtime.install<Input>(runtime);
    ScriptedInputSource& src = InputHost::source(input);
    void frame() { runtime.tick(kFrame); }
};

TEST(InputStart, TheServiceStartsWithTheProjectsConfigurationOrElseItsOwn) {
    Runtime bare;
    Input& own = bare.install<Input>(bare);
    EXPECT_EQ(buttonNames(own.config()), std::vector<std::string>{"Jump"});
    InputHost::source(own).pressKey(KeyCode::Escape);
    bare.tick(kFrame);
    // The key itself is pressed, but no button in the default configuration uses it, so the name
    // reads as not held.
    EXPECT_FALSE(own.button("Pause")) << "the runtime itself knows no game buttons";

    Runtime project(withProjectInput());
    Input& configured = project.install<Input>(project);
    EXPECT_EQ(buttonNames(configured.config()), (std::vector<std::string>{"Jump", "Pause", "Reload"}));
    InputHost::source(configured).pressKey(KeyCode::Escape);
    project.tick(kFrame);
    EXPECT_TRUE(configured.button("Pause"));
}

TEST_F(InputFixture, ButtonWentDownOnlyOnTheFirstFrameAndHeldUntilRelease) {
    src.pressButton("Jump");
    frame();
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.button("Jump"));
    // Nothing is pressed again here: the source keeps the button down, and only the comparison
    // with the previous frame makes buttonDown false.
    frame();
    EXPECT_FALSE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.button("Jump"));
    src.releaseButton("Jump");
    frame();
    EXPECT_FALSE(input.button("Jump"));
    EXPECT_TRUE(input.buttonUp("Jump"));
    frame();
    EXPECT_FALSE(input.buttonUp("Jump"));
}

TEST_F(InputFixture, KeysDriveTheirButtonsAndAxes) {
    src.pressKey(KeyCode::Space);
    src.pressKey(KeyCode::W);
    frame();
    EXPECT_TRUE(input.keyDown(KeyCode::Space));
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);
    frame();
    EXPECT_TRUE(input.key(KeyCode::Space));
    EXPECT_FALSE(input.keyDown(KeyCode::Space));
    // Opposite keys cancel; a direct value adds to the keys' part.
    src.pressKey(KeyCode::S);
    src.setAxis("Mouse X", -2.5f);
    frame();
    // W has been held since the first frame, so adding S gives 1 - 1 = 0.
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
    // A value set directly is not limited to the range of -1 to 1 that keys produce.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), -2.5f);
    src.releaseKey(KeyCode::Space);
    frame();
    EXPECT_TRUE(input.keyUp(KeyCode::Space));
    EXPECT_FALSE(input.button("Jump"));
}

TEST_F(InputFixture, MainAndAlternateKeysDriveTheSameAxisAndButton) {
    // The keys held together in one frame and what they must give. Two keys on the same side count
    // once, so an axis reads 1 and not 2.
    struct Row {
        std::vector<KeyCode> held;
        float horizontal;
        bool pause;
    };
    const Row rows[] = {
        {{KeyCode::D}, 1.0f, false},
        {{KeyCode::RightArrow}, 1.0f, false},
        {{KeyCode::D, KeyCode::RightArrow}, 1.0f, false},  // both positive keys: still 1
        {{KeyCode::LeftArrow}, -1.0f, false},
        {{KeyCode::D, KeyCode::LeftArrow}, 0.0f, false},  // main and alternate of opposite sides
        {{KeyCode::Escape}, 0.0f, true},
        {{KeyCode::P}, 0.0f, true},
        {{KeyCode::Escape, KeyCode::P}, 0.0f, true},
    };
    for (const Row& r : rows) {
        // The source keeps keys held across frames, so without this the keys of one row would add
        // to those of the next.
        src.clear();
        for (KeyCode k : r.held) src.pressKey(k);
        frame();
        // The pointer difference is the index of the row, which tells in a failure message which
        // case it was.
        EXPECT_FLOAT_EQ(input.axis("Horizontal"), r.horizontal) << &r - rows;
        EXPECT_EQ(input.button("Pause"), r.pause) << &r - rows;
    }
}

TEST_F(InputFixture, SnapshotIsTakenOncePerFrame) {
    frame();
    src.pressKey(KeyCode::R);  // between frames: invisible until the next snapshot
    EXPECT_FALSE(input.key(KeyCode::R));
    frame();
    EXPECT_TRUE(input.keyDown(KeyCode::R));
    EXPECT_TRUE(input.buttonDown("Reload"));
}

TEST_F(InputFixture, UnknownNamesReadAsZeroAndAreReportedOnce) {
    // Drops earlier lines so that the counts below cover only the reports made by this test.
    runtime.log().clearCaptured();
    frame();
    EXPECT_EQ(input.axis("Sideways"), 0.0f);
    EXPECT_EQ(input.axis("Sideways"), 0.0f);
    EXPECT_FALSE(input.button("Fly"));
    EXPECT_FALSE(input.buttonDown("Fly"));
    EXPECT_EQ(runtime.log().count("Input: unknown axis \"Sideways\""), 1);
    // Both button and buttonDown asked for the name, yet there is one line: the report is made
    // once per name, not once per kind of query.
    EXPECT_EQ(runtime.log().count("Input: unknown button \"Fly\""), 1);
    // A name set by the source but not configured is still unknown.
    src.pressButton("Fly");
    frame();
    EXPECT_FALSE(input.button("Fly"));
}

TEST_F(InputFixture, TouchPhasesAndDeltas) {
    src.touchBegin(3, {100, 50});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 3);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0, 0));
    src.touchMove(3, {130, 40});
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus that of the previous frame: 130 - 100 = 30 and 40 - 50 =
    // -10.
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(30, -10));
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0, 0));
    src.touchEnd(3);
    frame();
    // An ended touch stays readable for one frame so that callers can see the Ended phase. It is
    // gone in the frame after.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFixture, ATapBetweenTwoFramesIsStillSeenBeganThenEnded) {
    src.touchBegin(0, {10, 10});
    // The finger is already up when the snapshot is taken. The end has to wait for the next frame,
    // or the tap would never be seen as Began.
    src.touchEnd(0);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
}

TEST_F(InputFixture, AFingerLiftedAndPutDownBetweenFramesEndsAndBeginsAgain) {
    src.touchBegin(1, {10, 10});
    frame();
    src.touchEnd(1);
    src.touchBegin(1, {300, 300});
    frame();
    // One finger can fill two entries in a frame, the old touch ending and the new one beginning,
    // with the ended one first.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(input.anyKeyDown());
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    // Index 0 now means the new touch, because the ended one has left the list. An index is
    // therefore valid only within its frame.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(0).position, Vec2(300, 300));
}

TEST_F(InputFixture, AnyKeyCountsKeysButtonsAndNewTouches) {
    frame();
    EXPECT_FALSE(input.anyKeyDown());
    src.touchBegin(0, {5, 5});
    frame();
    EXPECT_TRUE(input.anyKeyDown()) << "a new touch is a key press on a touch device";
    frame();
    EXPECT_FALSE(input.anyKeyDown()) << "a held finger is not pressed again";
    // The finger from above is still down and does not count again, so the key alone makes the
    // next check true.
    src.pressKey(KeyCode::Mouse0);
    frame();
    EXPECT_TRUE(input.anyKeyDown());
    frame();
    EXPECT_FALSE(input.anyKeyDown());
    // Without touch support a touch is not a key.
    input.setTouchSupported(false);
    src.touchBegin(1, {5, 5});
    // Finger 0 and Mouse0 are still held from before and count as old, so only the new touch could
    // have made this true.
    frame();
    EXPECT_FALSE(input.anyKeyDown());
}

TEST(KeyCodeNames, RoundTripAndUnknown) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    const Case cases[] = {
        {"Mouse0", KeyCode::Mouse0}, {"KeypadMinus", KeyCode::KeypadMinus}, {"W", KeyCode::W},
        {"Alpha7", KeyCode::Alpha7}, {"LeftShift", KeyCode::LeftShift},     {"KeypadPlus", KeyCode::KeypadPlus}};
    for (const auto& c : cases) {
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
        EXPECT_EQ(keyCodeName(c.code), c.name);
    }
    // None doubles as the answer for a name that is not known, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(keyCodeFromName("Hyper"), KeyCode::None);
    // The level loader reads key names through the enum's declared names.
    int v = 0;
    EXPECT_TRUE(typeOf<KeyCode>().enumValue("Mouse1", v));
    // Pins the enum's number as well as its name, so inserting a key that shifts the values fails
    // here.
    EXPECT_EQ(v, 324);
}

TEST(InputConfigFields, DeclaredForTheLevelLoader) {
    const TypeDesc& t = typeOf<InputConfig>();
    ASSERT_NE(t.findField("axes"), nullptr);
    ASSERT_NE(t.findField("buttons"), nullptr);
    // The field's type is the list and its element describes one axis entry, whose own fields are
    // compared below by name and in order.
    const TypeDesc& axis = *t.findField("axes")->type->element;
    std::vector<std::string> names;
    for (const auto* f : axis.allFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"name", "positive", "negative", "altPositive", "altNegative"}));
}

TEST_F(InputFixture, SetConfigReplacesTheNames) {
    InputConfig c;
    c.buttons.push_back({"Fire", KeyCode::Mouse0, KeyCode::None});
    // The new configuration takes the place of the one from the fixture and is not merged with it,
    // so Space no longer drives any button even though it is pressed.
    input.setConfig(c);
    src.pressKey(KeyCode::Mouse0);
    src.pressKey(KeyCode::Space);
    frame();
    EXPECT_TRUE(input.buttonDown("Fire"));
    EXPECT_FALSE(input.button("Jump"));  // no longer configured
}

}  // namespace
