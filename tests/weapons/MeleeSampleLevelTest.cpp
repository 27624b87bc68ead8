// The sample level's knife on the firing range, end to end through the runner: swings at the
// dummy zombie beside the crate's pedestal lower its health by the knife's own draws.
#include <gtest/gtest.h>

#include <string>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::SampleRun;

namespace {

TEST(MeleeSampleLevel, TheKnifeStrikesTheRangesDummy) {
    SampleRun r = testsupport::playSample("sample_melee.input", 14.0, "melee", true);
    ASSERT_EQ(r.code, 0) << r.err;
    const double hits = counter(r.out, "melee hits");
    EXPECT_GE(hits, 2.0) << r.out;
    const auto* brain = fields(r.state, "Firing Range/Dummy Zombie", "MorvidZombieStateManager");
    ASSERT_TRUE(brain);
    const int lost = 100 - (*brain)["ZombieHealthStats"]["CurrentHealth"].get<int>();
    // The sample knife draws 5..14 (its maximum excluded) per target per swing, no powerup.
    EXPECT_GE(lost, 5) << r.out;
    EXPECT_LE(lost, 14.0 * hits);
    EXPECT_EQ(r.out.find("warning"), std::string::npos) << r.out;
}

}  // namespace
