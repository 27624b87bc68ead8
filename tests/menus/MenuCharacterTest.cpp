// The menu character: its look weight, the drag turn and the return to its first facing.
#include <gtest/gtest.h>

#include "menus/MainMenuCharIK.h"
#include "menus/MenuFixture.h"
#include "platform/input/InputHost.h"

using namespace platform;
using Corvane::MainMenuCharIK;
using menutest::MenuFixture;

namespace {

TEST(MenuCharacterLook, AQuarterWeightAtOrBeyondSixtyDegreesEitherWayElseFull) {
    // The last rows start from 90 to show that the angle is measured from the initial facing: 150
    // - 90 = 60 gives 0.25, while 149 - 90 = 59 keeps the full weight.
    const struct {
        float yaw, initial, weight;
    } rows[] = {{0, 0, 1.0f},   {59.9f, 0, 1.0f},  {60, 0, 0.25f},   {-60, 0, 0.25f}, {-59, 0, 1.0f},
                {180, 0, 0.25f}, {150, 90, 0.25f}, {149, 90, 1.0f},   {30, 90, 0.25f}, {31, 90, 1.0f}};
    for (const auto& r : rows) EXPECT_EQ(Corvane::menuCharLookTarget(r.yaw, r.initial), r.weight) << r.yaw << " " << r.initial;
}

// A character placed at a yaw of 30 degrees with a tagged main camera in the scene. One frame is
// run so that the component has started and stored its first facing before a test touches it.
struct Character : MenuFixture {
    Ref<MainMenuCharIK> ik;
    Ref<Animator> animator;
    Character() {
        SceneObject& camera = rt.createObject("Camera");
        camera.setTag("MainCamera");
        camera.setPosition({0, 1.5f, 4});
        SceneObject& c = rt.createObject("Character");
        c.setLocalEulerAngles({0, 30, 0});
        animator = &c.addComponent<Animator>();
        auto& k = c.addComponent<MainMenuCharIK>();
        k.LeftHandIK = &rt.createObject("Hand Target");
        ik = &k;
        frames(1);
    }
    // The scripted source holds an axis at its last value until it is set again, so a drag lasts
    // until the test puts it back to 0.
    ScriptedInputSource& keys() { return InputHost::source(rt.service<Input>()); }
};

TEST(MenuCharacterTurn, ItStartsFacingWhereItWasPlacedAndEasesItsLookWeightInSteps) {
    Character s;
    EXPECT_TRUE(s.ik->canRotate);
    EXPECT_NEAR(s.ik->_rot.eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(s.ik->mainRotationDelta, 30.0f, 1e-3f);
    float before = s.ik->LookatWeight;
    // The passes are called by hand with no frame between them, so each step of 0.025 comes from
    // one pass alone.
    for (int pass = 0; pass < 5; ++pass) {
        s.ik->onIkPass(0);
        EXPECT_NEAR(s.ik->LookatWeight - before, 0.025f, 1e-6f) << "at most 0.025 a pass";
        before = s.ik->LookatWeight;
    }
}

TEST(MenuCharacterTurn, ADragTurnsByTheAxisTimesDegreesPerSecondInRadiansAndItReturnsAfterTwoSeconds) {
    Character s;
    s.ik->onPointerDown({});
    s.keys().setAxis("Mouse X", 10.0f);
    s.frames(1);
    // -(10 x 90 x pi / 180) = -15.708 degrees in one frame.
    EXPECT_NEAR(s.ik->mainRotationDelta, 30.0f - 15.70796f, 1e-2f);
    EXPECT_NEAR(s.rt.find("Character")->eulerAngles().y, s.ik->mainRotationDelta, 1e-3f);
    s.frames(3);
    // Four frames turn it by 62.83 degrees: 30 - 62.83 = -32.83, which reads back as 327.17.
    EXPECT_NEAR(s.ik->mainRotationDelta, 30.0f - 4 * 15.70796f + 360.0f, 5e-2f) << "read back in [0, 360)";
    // Zeroed before the release, so that no further turn is added while the wait runs.
    s.keys().setAxis("Mouse X", 0.0f);
    s.ik->onPointerUp({});
    // 118 frames stay just under the two seconds and 122 pass them; the 62 that follow cover the
    // turn back.
    s.frames(118);
    EXPECT_TRUE(s.ik->canRotate) << "still waiting the 2 s";
    s.frames(4);
    EXPECT_FALSE(s.ik->canRotate) << "returning";
    s.frames(62);
    EXPECT_TRUE(s.ik->canRotate);
    EXPECT_NEAR(s.ik->mainRotationDelta, 30.0f, 1e-3f);
    EXPECT_NEAR(s.rt.find("Character")->eulerAngles().y, 30.0f, 0.5f);
}

TEST(MenuCharacterTurn, APressBeforeTheReturnCancelsIt) {
    Character s;
    s.ik->onPointerDown({});
    s.keys().setAxis("Mouse X", 1.0f);
    s.frames(2);
    s.keys().setAxis("Mouse X", 0.0f);
    s.ik->onPointerUp({});
    // The second press comes halfway through the two-second wait.
    s.frames(60);
    s.ik->onPointerDown({});
    // By now 180 frames have passed since the release, well beyond the point where the return
    // would have begun, and the yaw is still 30 - 3.14 = 26.86.
    s.frames(120);
    EXPECT_TRUE(s.ik->canRotate);
    EXPECT_NEAR(s.ik->mainRotationDelta, 30.0f - 2 * 1.570796f, 1e-2f) << "no return while held";
}

}  // namespace
