// The zombies of the bundled levels, end to end through the runner: the Hall's zombie in the
// sample level and the 40 of the yard.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::hasLine;
using testsupport::SampleRun;
using testsupport::stateObject;

namespace {

// Times of the printed lines that end with `text`.
std::vector<double> timesOf(const std::string& out, const std::string& text) {
    std::vector<double> times;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
            times.push_back(std::stod(line.substr(1)));
    return times;
}

// Heard, then seen, then lost: the marker moves to where the player was last sensed and the
// zombie reaches it. (What it does afterwards depends on what else the sample's Entrance holds.)
TEST(ZombieSampleLevel, TheHallZombieHearsSeesLosesAndReachesTheMarker) {
    SampleRun r = testsupport::playSample("sample_zombie.input", 40.0, "zombies", true);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<double> seen = timesOf(r.out, "Started chasing : Player instead of : AwarenessTrigger");
    ASSERT_GE(seen.size(), 1u) << r.out;  // heard first (the noise), then seen
    const std::vector<double> arrivals = timesOf(r.out, "Destination Reached");
    ASSERT_GE(arrivals.size(), 1u) << r.out;
    EXPECT_GT(arrivals[0], seen[0]) << "the marker is reached after the chase";
    EXPECT_GE(counter(r.out, "chases started"), 2.0);
    // Every zombie brain makes its own marker (the firing range's dummy has one too).
    int markers = 0, moved = 0;
    for (const auto& o : r.state["objects"])
        if (o.value("path", "") == "Last Known Position") {
            ++markers;
            if (o["position"] != nlohmann::json::array({0.0, 0.0, 0.0})) ++moved;
        }
    EXPECT_GE(markers, 1);
    EXPECT_EQ(moved, 1) << "the Hall zombie's was moved";
}

TEST(ZombieSampleLevel, TheYardsZombiesPatrolAndChase) {
    SampleRun r = testsupport::playSample("waves.input", 40.0, "zombies", true, ":memory:", "waves");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_GE(timesOf(r.out, "Destination Reached").size(), 40u);
    EXPECT_TRUE(hasLine(r.out, "Started chasing : Player instead of : AwarenessTrigger"));
    EXPECT_GE(counter(r.out, "chases started"), 10.0);
    int patrolling = 0;
    for (int n = 1; n <= 40; ++n) {
        const auto* brain = fields(r.state, "Zombies/Zombie " + std::to_string(n), "MorvidZombieStateManager");
        ASSERT_TRUE(brain) << n;
        if ((*brain)["currentZombieState"] == "Patrolling") ++patrolling;
    }
    EXPECT_GT(patrolling, 5);
}

}  // namespace
