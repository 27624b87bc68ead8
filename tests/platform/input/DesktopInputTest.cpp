// The desktop source: window input turned into the Input service's raw state, with the list of
// what changed for recordings.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/input/DesktopInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"

using namespace platform;
using Kind = DesktopInputChange::Kind;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Window events collect in the desktop source, apply moves them into the raw state behind the
// Input service, and the tick takes the snapshot that the queries read.
struct DesktopFixture : ::testing::Test {
    Runtime runtime;
    Input& input = runtime.install<Input>(runtime);
    DesktopInputSource desktop;
    std::vector<DesktopInputChange> frame() {
        // Apply has to come before the tick, or the changes would reach the queries one frame
        // late. The returned list holds what this call changed, not everything that is held.
        auto changes = desktop.apply(InputHost::source(input));
        runtime.tick(kFrame);
        return changes;
    }
};

// Reduces changes to their kinds but keeps their order, so comparisons check the sequence as well
// as the content.
std::vector<Kind> kinds(const std::vector<DesktopInputChange>& c) {
    std::vector<Kind> k;
    for (auto& x : c) k.push_back(x.kind);
    return k;
}

TEST_F(DesktopFixture, KeysGoDownOnceWhateverTheWindowRepeats) {
    desktop.keyDown(KeyCode::W);
    desktop.keyDown(KeyCode::W);  // key repeat
    auto c = frame();
    ASSERT_EQ(kinds(c), std::vector<Kind>{Kind::KeyDown});
    EXPECT_EQ(c[0].key, KeyCode::W);
    EXPECT_TRUE(input.keyDown(KeyCode::W));
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
    // The key is still held from the frame before, so a repeat is dropped across frames too, not
    // just within one.
    desktop.keyDown(KeyCode::W);
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(input.key(KeyCode::W));
    EXPECT_FALSE(input.keyDown(KeyCode::W));
    desktop.keyUp(KeyCode::W);
    desktop.keyUp(KeyCode::W);
    EXPECT_EQ(kinds(frame()), std::vector<Kind>{Kind::KeyUp});
    EXPECT_TRUE(input.keyUp(KeyCode::W));
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

TEST_F(DesktopFixture, APressAndReleaseBetweenTwoFramesIsHeldForOneFrame) {
    // Applying press and release together would leave the button up at the snapshot, and the click
    // would be lost. The release is therefore held back for the next frame, and later events wait
    // behind it to keep their order.
    desktop.mouseButtonDown(0, {10, 10});
    desktop.mouseButtonUp(0, {10, 10});
    desktop.keyDown(KeyCode::Space);
    EXPECT_EQ(kinds(frame()), (std::vector<Kind>{Kind::Mouse, Kind::KeyDown}));
    EXPECT_TRUE(input.keyDown(KeyCode::Mouse0));
    EXPECT_FALSE(input.key(KeyCode::Space));  // came after the release: waits with it
    // The next call delivers both waiting events: the button's release first, then the key press
    // that followed it.
    EXPECT_EQ(kinds(frame()), (std::vector<Kind>{Kind::KeyUp, Kind::KeyDown}));
    EXPECT_TRUE(input.keyUp(KeyCode::Mouse0));
    EXPECT_TRUE(input.keyDown(KeyCode::Space));
    EXPECT_TRUE(frame().empty());
}

TEST_F(DesktopFixture, MouseLookTurnsMotionIntoAxesOnlyWhileOnAndBackToZero) {
    desktop.mouseMoved({100, 100}, {10, 0});
    frame();
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);  // look off: only the position
    EXPECT_EQ(input.mousePosition().x, 100.0f);

    desktop.setMouseLook(true);
    desktop.lookScale = 0.5f;
    // Both motions fall in one frame, so they give a single Mouse change with the last position
    // and one change per axis with the summed motion.
    desktop.mouseMoved({104, 100}, {4, 2});
    desktop.mouseMoved({110, 100}, {6, -6});
    auto c = frame();
    EXPECT_EQ(kinds(c), (std::vector<Kind>{Kind::Mouse, Kind::Axis, Kind::Axis}));
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 5.0f);   // (4 + 6) * 0.5
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -2.0f);  // (2 - 6) * 0.5
    // No motion in the next frame: the axes return to zero once, then nothing changes.
    EXPECT_EQ(kinds(frame()), (std::vector<Kind>{Kind::Axis, Kind::Axis}));
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    EXPECT_EQ(input.axis("Mouse Y"), 0.0f);
    EXPECT_TRUE(frame().empty());
}

// Follows one drag through press, motion and release. In this mode the left button must show up
// only as a touch: no Mouse0 key, no mouse axes and no use of the mouse reported.
TEST_F(DesktopFixture, MouseAsTouchMakesTheLeftButtonAFinger) {
    desktop.setMouseAsTouch(true);
    desktop.setMouseLook(true);  // no effect: a finger drag is not mouse look
    desktop.mouseButtonDown(0, {300, 200});
    auto c = frame();
    ASSERT_EQ(kinds(c), std::vector<Kind>{Kind::TouchBegan});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(input.key(KeyCode::Mouse0));
    // Several motions of one frame are one move, to the last position.
    desktop.mouseMoved({310, 200}, {10, 0});
    desktop.mouseMoved({330, 210}, {20, 10});
    c = frame();
    ASSERT_EQ(kinds(c), std::vector<Kind>{Kind::TouchMoved});
    EXPECT_EQ(c[0].position.x, 330.0f);
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    EXPECT_FALSE(input.mouseUsed());
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // Measured from the position in the previous frame, 330 - 300 = 30, not from the last single
    // motion of 20.
    EXPECT_FLOAT_EQ(input.touch(0).deltaPosition.x, 30.0f);
    desktop.mouseButtonUp(0, {330, 210});
    EXPECT_EQ(kinds(frame()), std::vector<Kind>{Kind::TouchEnded});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    // The right button stays a key.
    desktop.mouseButtonDown(1, {330, 210});
    frame();
    EXPECT_TRUE(input.key(KeyCode::Mouse1));
}

TEST_F(DesktopFixture, SwitchingModesOrLosingFocusLeavesNothingHeld) {
    struct Case {
        const char* what;
        bool asTouch;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*leave)(DesktopInputSource&);
        bool keysReleased;  // a mode switch keeps the keyboard's keys held
    } cases[] = {
        {"touch, then mouse mode", true, [](DesktopInputSource& d) { d.setMouseAsTouch(false); }, false},
        {"mouse, then touch mode", false, [](DesktopInputSource& d) { d.setMouseAsTouch(true); }, false},
        {"focus lost in touch mode", true, [](DesktopInputSource& d) { d.releaseAll(); }, true},
        {"focus lost in mouse mode", false, [](DesktopInputSource& d) { d.releaseAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh desktop source, while the Input service and the runtime are
        // shared by all four.
        DesktopInputSource d;
        d.setMouseAsTouch(c.asTouch);
        d.keyDown(KeyCode::LeftShift);
        // In touch mode this puts a finger down and in mouse mode it holds Mouse0, so the checks
        // below cover both kinds of leftover.
        d.mouseButtonDown(0, {50, 50});
        d.apply(InputHost::source(input));
        runtime.tick(kFrame);
        c.leave(d);
        d.apply(InputHost::source(input));
        runtime.tick(kFrame);
        EXPECT_FALSE(input.key(KeyCode::Mouse0));
        EXPECT_EQ(input.key(KeyCode::LeftShift), !c.keysReleased);
        // A finger that has ended is still listed in the frame in which it ends, so the count
        // reaches zero only one tick later.
        runtime.tick(kFrame);
        EXPECT_EQ(input.touchCount(), 0);
        // After a mode switch Shift is still held in the shared raw state, and the next case's new
        // source knows nothing of it. Clearing and ticking keeps it out of that case.
        InputHost::source(input).clear();
        runtime.tick(kFrame);
    }
}

}  // namespace
