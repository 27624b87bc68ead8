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
    // The shots along the Hall's centre line meet whichever zombie stands in it: the range's
    // dummy, or the Hall's zombie once it comes for the player (it hears the shots).
    const int onZombies = countLines(r.out, "Audio: Impact Flesh at ");
    EXPECT_GT(onZombies, 0);
    int lost = 0;
    for (const char* path : {"Firing Range/Dummy Zombie", "Zombie"}) {
        const auto* brain = fields(r.state, path, "MorvidZombieStateManager");
        ASSERT_NE(brain, nullptr) << path;
        lost += 100 - (*brain)["ZombieHealthStats"]["CurrentHealth"].get<int>();
    }
    EXPECT_GE(lost, 4 * onZombies) << "at least the pistol's minimum damage per hit";
    EXPECT_LE(lost, 8 * onZombies);
    const auto* crate = stateObject(r.state, "Firing Range/Shot Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_GT((*crate)["position"][2].get<double>(), 12.8) << "pushed toward its pedestal's far edge, away from the player";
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
