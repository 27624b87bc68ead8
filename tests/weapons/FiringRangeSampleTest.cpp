// The sample level's firing range, end to end through the runner: the desktop script shoots the
// crate off its pedestal and then the dummy zombie, reloads by key and by itself and aims; the
// touch script aims and shoots the target board.
#include <gtest/gtest.h>

#include <string>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::hasLine;
using testsupport::SampleRun;
using testsupport::stateObject;

namespace {

int countLines(const std::string& out, const std::string& part) {
    int n = 0;
    for (std::size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(FiringRangeSample, TheDesktopScriptShootsReloadsTwiceAndLowersTheDummysHealth) {
    SampleRun r = testsupport::playSample("sample.input", 20.0, "firing", true);
    ASSERT_EQ(r.code, 0) << r.err;
    // The pistol's six, then a full magazine of twelve; and the rifle's six projectile shots.
    EXPECT_EQ(counter(r.out, "shots fired"), 24.0) << r.out;
    EXPECT_EQ(counter(r.out, "reloads"), 2.0) << "one by key, one by itself";
    EXPECT_EQ(counter(r.out, "hits"), 15.0);
    EXPECT_EQ(countLines(r.out, "Audio: one-shot Pistol Shot on "), 18);
    EXPECT_EQ(countLines(r.out, "Audio: Pistol Reload at "), 2);
    const int onDummy = countLines(r.out, "Audio: Impact Flesh at ");
    EXPECT_GT(onDummy, 0);
    const auto* brain = fields(r.state, "Firing Range/Dummy Zombie", "MorvidZombieStateManager");
    ASSERT_NE(brain, nullptr);
    const int health = (*brain)["ZombieHealthStats"]["CurrentHealth"].get<int>();
    EXPECT_LE(health, 100 - 4 * onDummy) << "at least the pistol's minimum damage per hit";
    EXPECT_GE(health, 100 - 8 * onDummy);
    const auto* crate = stateObject(r.state, "Firing Range/Shot Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_GT((*crate)["position"][2].get<double>(), 12.8) << "pushed off its pedestal, away from the player";
    EXPECT_LT((*crate)["position"][1].get<double>(), 1.0);
    const auto* ammo = fields(r.state, "Player Managers", "gc_AmmoManager");
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ((*ammo)["currentWeaponCurrentAmmo"], 12) << "the rifle's 18, less its six projectile shots";
    const auto* pistol = fields(r.state, "Player/Main Camera/Weapon Camera/Pistol", "WeaponShooter");
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ((*pistol)["shooterProperties"]["currentAmmo"], 12);
    EXPECT_EQ((*pistol)["shooterProperties"]["totalAmmo"], 42) << "60 - 6 by key - 12 by itself";
}

TEST(FiringRangeSample, TheTouchScriptHitsTheBoardWithItsImpactEffect) {
    SampleRun r = testsupport::playSample("sample_touch.input", 12.0, "firing", true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(counter(r.out, "shots fired"), 2.0) << r.out;
    EXPECT_EQ(counter(r.out, "hits"), 2.0);
    EXPECT_EQ(countLines(r.out, "Audio: Impact Wood at (4.7, "), 2);
    const auto* board = stateObject(r.state, "Level Geometry/Target Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ((*board)["tag"], "Target");
}
