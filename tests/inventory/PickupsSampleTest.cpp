// The sample level's pickups script: everything on the Entrance's east side is collected, and the
// inventory's clicks show in the snapshot.
#include <gtest/gtest.h>

#include "support/SampleRun.h"

namespace {

using namespace testsupport;

// Plays one scripted run of the sample level and judges it only by what the run leaves behind. The
// first part reads counters and logged lines from the text output; the rest looks up objects by
// scene path in the state snapshot and reads the fields of one of their components. A failed run
// ends the test at once with its error text, because the later checks would have nothing
// meaningful to read.
TEST(PickupsSample, CollectsEverythingAndUsesTheInventory) {
    const SampleRun run = playSample("sample_pickups.input", 18.0, "inventory", true);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(counter(run.out, "pickups"), 10.0);
    EXPECT_EQ(counter(run.out, "powerups used"), 3.0);
    EXPECT_TRUE(hasLine(run.out, "Picked up HealthKit"));
    EXPECT_TRUE(hasLine(run.out, "Consumed Healthkit and added : 50 health points"));
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;

    const auto* handler = fields(run.state, "Player", "WeaponHandler");
    ASSERT_NE(handler, nullptr);
    std::vector<std::string> weapons;
    // Order counts in the comparison below: the same five weapons in other slots would fail it.
    for (const auto& w : (*handler)["Weapons"]) weapons.push_back(w["WeaponName"]);
    EXPECT_EQ(weapons, (std::vector<std::string>{"Pistol", "Rifle", "Knife", "Shotgun", "Machete"}));
    EXPECT_EQ((*handler)["Weapons"][1]["Ammo"], 120);  // the slot keeps its design; the reserve grows
    const auto* shotgun = fields(run.state, "Player/Main Camera/Weapon Camera/Shotgun", "WeaponShooter");
    ASSERT_NE(shotgun, nullptr);
    EXPECT_EQ((*shotgun)["shooterProperties"]["totalAmmo"], 100);
    EXPECT_EQ((*shotgun)["shooterProperties"]["currentAmmo"], 20);
    const auto* rifle = fields(run.state, "Player/Main Camera/Weapon Camera/Rifle", "WeaponShooter");
    EXPECT_EQ((*rifle)["shooterProperties"]["totalAmmo"], 150);
    EXPECT_TRUE((*stateObject(run.state, "Player/Main Camera/Weapon Camera/Pistol"))["active"]);  // re-equipped

    const auto* powerups = fields(run.state, "Player Managers", "PowerupsManager");
    ASSERT_NE(powerups, nullptr);
    // powerupCount is the stock left after use and isActive tells whether an effect is running, so
    // one boost can remain while the used one has ended.
    EXPECT_EQ((*powerups)["_SpeedBoost"]["powerupCount"], 1);
    EXPECT_EQ((*powerups)["_SpeedBoost"]["SpeedBoostAmount"], 8.0);
    EXPECT_EQ((*powerups)["_SpeedBoost"]["isActive"], false);  // 3 s, over by the end
    EXPECT_EQ((*powerups)["_HealthKit"]["powerupCount"], 0);
    EXPECT_TRUE((*powerups)["_HealthKit"]["_healthkitSlot"].is_null());
    EXPECT_EQ((*fields(run.state, "Player", "CorvaneFPSController"))["Health"]["currentHealth"], 100);

    const auto* throwables = fields(run.state, "Player", "ThrowablesHandler");
    ASSERT_NE(throwables, nullptr);
    EXPECT_EQ((*throwables)["_currentEquipped"], 1);
    EXPECT_EQ((*throwables)["AllThrowables"][0]["_ItemQuantity"], 4);
    EXPECT_EQ((*throwables)["AllThrowables"][1]["_ItemQuantity"], 1);
    EXPECT_EQ((*throwables)["AllThrowables"][1]["AddToInventory"], true);
    // These pickups are only deactivated, so the lookup still finds them and its result can be
    // dereferenced; the grenade pickup below has left the snapshot and its lookup gives null.
    for (const char* pickup : {"Pickups/Shotgun Pickup", "Pickups/Speed Boost 8", "Pickups/Invincibility"})
        EXPECT_FALSE((*stateObject(run.state, pickup))["active"]) << pickup;
    EXPECT_EQ(stateObject(run.state, "Pickups/Grenade Pickup"), nullptr);  // destroyed
}

}  // namespace
