// The sample level's pool and knife, end to end through the runner: the rifle fires pooled
// bullets, the knife swings with its two clips in turn.
#include <gtest/gtest.h>

#include <string>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::SampleRun;

namespace {

TEST(ProjectilesSampleLevel, TheRifleFiresPooledBulletsAndTheKnifeSwingsItsClipsInTurn) {
    SampleRun r = testsupport::playSample("sample.input", 20.0, "projectiles", true);
    ASSERT_EQ(r.code, 0) << r.err;
    // Fire held 4.5 to 5.2 s with the rifle (10 a second) in the hands: every shot a bullet.
    EXPECT_EQ(counter(r.out, "projectiles fired"), 6.0) << r.out;
    EXPECT_EQ(counter(r.out, "shots fired"), 24.0);  // with the pistol's eighteen
    // The knife from 13.4 to 14.8 s: Swing_1 (0.5 s, with its sound), then Swing_2 without one.
    EXPECT_NE(r.out.find("[  13.400] Audio: Knife Swing at"), std::string::npos) << r.out;
    const std::string missing = "] No audio clip assigned for the animationSwing_2";
    const std::size_t at = r.out.find(missing);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(missing, at + 1), std::string::npos) << "once: the second of two swings";
    const auto* pool = fields(r.state, "Projectiles", "ProjectilesPooler");
    ASSERT_TRUE(pool);
    // Every bullet is back by the end: twelve idle under "Bullet".
    EXPECT_EQ((*pool)["PoolDictionary"][0]["name"], "Bullet");
    EXPECT_EQ((*pool)["PoolDictionary"][0]["idle"], 12);
}

}  // namespace
