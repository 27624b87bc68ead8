// The HUD crosshair: size and colour by state, visibility.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/WeaponRig.h"

using namespace platform;
using namespace Corvane;
using testsupport::WeaponRig;

namespace {

// The designed size the rig's crosshair is expected to have; the factors in the table multiply it,
// so walking's 0.25 means 12 by 12.
const Vec2 kDesigned{48.0f, 48.0f};

struct Look {
    PlayerStates player;
    WeaponState weapon;
};

struct SizeCase {
    const char* name;
    std::vector<Look> steps;  // each held for a quarter second
    float factor;             // of the designed size
    Color colour;
};

// Plays each row's looks in turn on a fresh rig and checks the crosshair after the last one. The
// rows with two looks show which states set a new look and which, like Jumping and Landing, leave
// the earlier one in place.
TEST(Crosshair, SizeAndColourFollowThePlayerAndWeaponStates) {
    const Color white = Color::white(), red = Color::red();
    const std::vector<SizeCase> cases = {
        {"idle: the designed size", {{PlayerStates::Idle, WeaponState::Idle}}, 1.0f, white},
        {"walking: 0.25", {{PlayerStates::Walking, WeaponState::Idle}}, 0.25f, white},
        {"crouching: 0.25", {{PlayerStates::Crouching, WeaponState::Idle}}, 0.25f, white},
        {"running: 0.4", {{PlayerStates::Running, WeaponState::Idle}}, 0.4f, white},
        {"firing: 0.2 and red", {{PlayerStates::Running, WeaponState::Firing}}, 0.2f, red},
        {"jumping keeps the running look",
         {{PlayerStates::Running, WeaponState::Idle}, {PlayerStates::Jumping, WeaponState::Idle}},
         0.4f,
         white},
        {"landing after firing keeps the red firing look",
         {{PlayerStates::Idle, WeaponState::Firing}, {PlayerStates::Landing, WeaponState::Idle}},
         0.2f,
         red},
        {"the firing look ends with the firing",
         {{PlayerStates::Walking, WeaponState::Firing}, {PlayerStates::Walking, WeaponState::Idle}},
         0.25f,
         white},
        {"back to idle from running",
         {{PlayerStates::Running, WeaponState::Idle}, {PlayerStates::Idle, WeaponState::Idle}},
         1.0f,
         white},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.untilArmed();
        ASSERT_EQ(rig.crosshairMotion->defWidthHeight, kDesigned);
        for (const Look& look : c.steps) {
            rig.hub->currentPlayerState = look.player;
            rig.inputs().shootInput = look.weapon == WeaponState::Firing;  // the firearm publishes its state
            rig.frames(15);
        }
        const Vec2 size = rig.crosshairMotion->rectTransform->size;
        // The transition blends from the current size each frame and ends within 2% of its target.
        EXPECT_NEAR(size.x, kDesigned.x * c.factor, 1.0f);
        // One pixel covers the unfinished 2% at the largest size: 48 x 0.02 is 0.96.
        EXPECT_NEAR(size.y, kDesigned.y * c.factor, 1.0f);
        EXPECT_EQ(rig.crosshair->object().getComponent<Image>()->color, c.colour);
        EXPECT_EQ(rig.crosshair->alpha(), 1.0f);
    }
}

// Checks the sizes without running frames. On the 40 by 20 size, walking at 0.2 gives a quarter
// (10 by 5), crouching at 0.4 gives half (20 by 10), and running at 0.2 gives 0.4 of it (16 by 8).
TEST(Crosshair, TargetSizeTable) {
    const Vec2 w{40.0f, 20.0f};
    EXPECT_EQ(*crosshairSizeFor(PlayerStates::Idle, w, 0.2f), w);
    EXPECT_EQ(*crosshairSizeFor(PlayerStates::Walking, w, 0.2f), Vec2(10.0f, 5.0f));
    EXPECT_EQ(*crosshairSizeFor(PlayerStates::Crouching, w, 0.4f), Vec2(20.0f, 10.0f));
    EXPECT_EQ(*crosshairSizeFor(PlayerStates::Running, w, 0.2f), Vec2(16.0f, 8.0f));
    // No value means no new target, in line with the jump and landing rows above that keep the
    // earlier look.
    EXPECT_FALSE(crosshairSizeFor(PlayerStates::Jumping, w, 0.2f).has_value());
    EXPECT_FALSE(crosshairSizeFor(PlayerStates::Landing, w, 0.2f).has_value());
}

struct HiddenCase {
    const char* name;
    // Makes its one change after the rig is armed, so the crosshair starts from the state the
    // first row checks.
    std::function<void(WeaponRig&)> setup;
    float alpha;
};

TEST(Crosshair, HiddenWithoutAReadyFirearm) {
    const std::vector<HiddenCase> cases = {
        {"a firearm in the hands: shown", [](WeaponRig&) {}, 1.0f},
        {"a melee weapon in the hands", [](WeaponRig& r) { r.switchAndSettle(WeaponRig::Request::Previous); }, 0.0f},
        {"aiming", [](WeaponRig& r) { r.inputs().ironsightInput = true; }, 0.0f},
        {"the inventory open", [](WeaponRig& r) { r.inputs().inventoryInput = true; }, 0.0f},
        {"throwing", [](WeaponRig& r) { r.ammo->isThrowing = true; }, 0.0f},
        {"disableCrosshair", [](WeaponRig& r) { r.crosshairMotion->disableCrosshair = true; }, 0.0f},
        {"no weapons", [](WeaponRig& r) { r.handler->Weapons.clear(); }, 0.0f},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        rig.untilArmed();
        c.setup(rig);
        // The alpha is compared exactly, so it must have reached its end value within three
        // frames.
        rig.frames(3);
        EXPECT_EQ(rig.crosshair->alpha(), c.alpha);
    }
}

TEST(Crosshair, DisableCrosshairPausesTheStateTracking) {
    WeaponRig rig;
    rig.untilArmed();
    rig.crosshairMotion->disableCrosshair = true;
    rig.hub->currentPlayerState = PlayerStates::Running;
    // Fifteen frames are enough for a whole transition, so an unchanged size means none was
    // started.
    rig.frames(15);
    EXPECT_EQ(rig.crosshairMotion->lastPlayerState, PlayerStates::Idle);
    EXPECT_EQ(rig.crosshairMotion->rectTransform->size, kDesigned);
    rig.crosshairMotion->disableCrosshair = false;
    // The hub still says Running, so no new state change is needed: tracking sees the difference
    // from the remembered Idle and shrinks to 48 x 0.4 = 19.2.
    rig.frames(15);
    EXPECT_EQ(rig.crosshairMotion->lastPlayerState, PlayerStates::Running);
    EXPECT_NEAR(rig.crosshairMotion->rectTransform->size.x, kDesigned.x * 0.4f, 1.0f);
    EXPECT_EQ(rig.crosshair->alpha(), 1.0f);
}

TEST(Crosshair, ANewTransitionStopsTheRunningOne) {
    WeaponRig rig;
    rig.untilArmed();
    rig.hub->currentPlayerState = PlayerStates::Running;
    // Two frames leave the shrink to 19.2 unfinished when the next state starts a shrink to 12.
    rig.frames(2);
    rig.hub->currentPlayerState = PlayerStates::Walking;
    rig.frames(2);
    // With both routines alive, each would blend the same size towards its own target.
    EXPECT_LE(rig.crosshairMotion->runningRoutineCount(), 1u);
    rig.frames(15);
    EXPECT_NEAR(rig.crosshairMotion->rectTransform->size.x, kDesigned.x * 0.25f, 1.0f);
}

}  // namespace
