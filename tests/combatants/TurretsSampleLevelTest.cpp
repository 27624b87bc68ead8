// The sample level's turrets, crates and bars, end to end through the runner.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::SampleRun;
using testsupport::stateObject;

namespace {

// Rocket explosions ("Audio: Rocket Blast at (x, y, z)") inside the box [lo, hi] in x and z.
int blastsWithin(const std::string& out, float xLo, float xHi, float zLo, float zHi) {
    std::istringstream lines(out);
    int n = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("Audio: Rocket Blast at (");
        if (at == std::string::npos) continue;
        float x = 0, y = 0, z = 0;
        if (std::sscanf(line.c_str() + at, "Audio: Rocket Blast at (%f, %f, %f)", &x, &y, &z) != 3) continue;
        if (x >= xLo && x <= xHi && z >= zLo && z <= zHi) ++n;
    }
    return n;
}

TEST(TurretsSampleLevel, TheTurretWalkThroughDestroysTheGunBreaksACrateAndDodgesRocketsOntoAWall) {
    SampleRun r = testsupport::playSample("sample_turrets.input", 24.0, "turrets", true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(counter(r.out, "turrets destroyed"), 1.0) << r.out;
    EXPECT_EQ(counter(r.out, "props broken"), 1.0);
    EXPECT_GE(counter(r.out, "rockets exploded"), 3.0);
    EXPECT_GT(counter(r.out, "damage taken"), 0.0);  // the bullet turret hit the player
    EXPECT_EQ(counter(r.out, "deaths"), 0.0);
    // Some of the salvo ends on the Hall's wall beside the Storage doorway (x 4.8 to 5.2, z 5 to 9).
    EXPECT_GE(blastsWithin(r.out, 4.7f, 5.3f, 5.0f, 9.1f), 1) << r.out;

    // The destroyed turret: gun hidden, component and bar gone, base and explosion left.
    const auto* gun = stateObject(r.state, "Turrets/Bullet Turret/Gun");
    ASSERT_TRUE(gun);
    EXPECT_FALSE((*gun)["active"].get<bool>());
    EXPECT_FALSE(fields(r.state, "Turrets/Bullet Turret", "Turret"));
    EXPECT_FALSE(stateObject(r.state, "Turrets/Bullet Turret/Health Bar"));
    EXPECT_TRUE(stateObject(r.state, "Turrets/Bullet Turret/Turret Explosion(Clone)"));
    // The other bars still show their owners' full health, and the rocket turret its targets.
    const auto* rocketBar = fields(r.state, "Turrets/Rocket Turret/Health Bar/Slider", "Slider");
    ASSERT_TRUE(rocketBar);
    EXPECT_EQ((*rocketBar)["maxValue"], 60.0);
    EXPECT_EQ((*rocketBar)["value"], 60.0);
    const auto* rocketTurret = fields(r.state, "Turrets/Rocket Turret", "Turret");
    ASSERT_TRUE(rocketTurret);
    EXPECT_TRUE(rocketTurret->contains("Target"));
    EXPECT_TRUE(rocketTurret->contains("cachedTarget"));
    // The broken crate faded away and left its ammunition, grown in to just below full size.
    EXPECT_FALSE(stateObject(r.state, "Crates/Crate 1"));
    const auto* loot = stateObject(r.state, "Ammo Box(Clone)");
    ASSERT_TRUE(loot);
    EXPECT_LT((*loot)["localScale"][0].get<double>(), 1.0);
    EXPECT_GT((*loot)["localScale"][0].get<double>(), 0.999);
}

TEST(TurretsSampleLevel, TheOtherScriptsRouteStaysOutOfTheTurretsSight) {
    struct Run {
        const char* script;
        double seconds;
    };
    for (Run run : {Run{"sample.input", 20.0}, Run{"sample_touch.input", 12.0}, Run{"sample_death.input", 18.0}}) {
        SampleRun r = testsupport::playSample(run.script, run.seconds, "turret_route");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(counter(r.out, "turrets destroyed"), 0.0) << run.script;
        EXPECT_EQ(counter(r.out, "rockets exploded"), 0.0) << run.script;
        EXPECT_EQ(counter(r.out, "props broken"), 0.0) << run.script;
    }
}

}  // namespace
