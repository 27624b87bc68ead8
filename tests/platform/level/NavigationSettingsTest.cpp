// Navigation settings are range-checked when the level is read, before anything is baked.
#include <gtest/gtest.h>

#include "platform/level/LevelTestKit.h"
#include "platform/navigation/NavigationWorld.h"

using namespace platform;
using namespace leveltest;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The centre lies half the box's height below zero, which puts its top at y 0. This is a bare key
// and value without outer braces, because the test splices it into a larger level text.
constexpr const char* kFloor =
    R"("geometry": [{"kind": "box", "name": "Floor", "center": [0, -0.5, 0], "size": [12, 1, 12]}])";

TEST(NavigationSettings, OutOfRangeValuesAreFaultsNamingTheField) {
    // Two rows straddle the limit on the radius in cells: 1.27 / 0.01 is 127 cells and loads,
    // while 1.3 / 0.01 is 130 and is refused, although both are well inside the 0 to 50 metre
    // range. The loading row also takes cellSize at its lower bound and maxAgents at its upper
    // one.
    struct Case {
        const char* navigation;
        const char* fault;  // empty: the level loads
    } cases[] = {
        {R"({"cellSize": 0.2, "cellHeight": 0.1, "agentRadius": 0.4})", ""},
        {R"({"cellSize": 0.01, "agentRadius": 1.27, "maxAgents": 65536})", ""},
        {R"({"cellSize": 1e-6})", "test.json: navigation.cellSize: must be between 0.01 and 10 metres (got 1e-06)"},
        {R"({"cellSize": 11})", "test.json: navigation.cellSize: must be between 0.01 and 10 metres (got 11)"},
        {R"({"cellHeight": 0})", "test.json: navigation.cellHeight: must be between 0.01 and 10 metres (got 0)"},
        {R"({"agentRadius": -0.5})", "test.json: navigation.agentRadius: must be between 0 and 50 metres (got -0.5)"},
        {R"({"cellSize": 0.01, "agentRadius": 1.3})",
         "test.json: navigation.agentRadius: must be at most 127 cells of cellSize (0.01 m), got 1.3"},
        {R"({"agentHeight": 0})", "test.json: navigation.agentHeight: must be between 0.01 and 100 metres (got 0)"},
        {R"({"agentClimb": 1e30})", "test.json: navigation.agentClimb: must be between 0 and 100 metres (got 1e+30)"},
        {R"({"agentSlope": -1})", "test.json: navigation.agentSlope: must lie in [0, 90) degrees (got -1)"},
        {R"({"minRegionArea": 1e12})",
         "test.json: navigation.minRegionArea: must be between 0 and 10000 square metres (got 1e+12)"},
        {R"({"maxAgents": 0})", "test.json: navigation.maxAgents: must be between 1 and 65536 (got 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navigation);
        // A fresh world for each row, so a mesh baked by a row that loads cannot be mistaken for
        // the result of a later one.
        LevelWorld w;
        auto res = w.load(std::string(R"({"navigation": )") + c.navigation + ", " + kFloor + "}");
        if (*c.fault == '\0') {
            EXPECT_TRUE(res.ok) << joined(res.errors);
            EXPECT_TRUE(w.rt->service<NavigationWorld>().baked());
            continue;
        }
        EXPECT_FALSE(res.ok);
        // Asserted, not just expected, because errors[0] is read next. It also shows that one bad
        // value yields one message and no follow-up errors.
        ASSERT_EQ(res.errors.size(), 1u) << joined(res.errors);
        EXPECT_EQ(res.errors[0], c.fault);
        EXPECT_FALSE(w.rt->service<NavigationWorld>().baked()) << "a rejected level bakes nothing";
    }
}

// The level from the crash report: a box without width or depth. The level loads (a failed bake
// only leaves the agents off the mesh) and the bake says why.
TEST(NavigationSettings, AZeroExtentBoxFailsTheBakeInsteadOfCrashing) {
    LevelWorld w;
    // The text has no navigation block, so the 0.2 in the expected log line is the cell size used
    // by default. Depth is zero too, but the message names x.
    auto res = w.load(R"({"geometry":[{"kind":"box","name":"F","center":[0,0,0],"size":[0,1,0]}]})");
    ASSERT_TRUE(res.ok) << joined(res.errors);
    EXPECT_FALSE(w.rt->service<NavigationWorld>().baked());
    EXPECT_TRUE(w.rt->log().contains(
        "Navigation mesh bake failed: the baked geometry is narrower than one cell (cell size 0.2) along x"));
}

}  // namespace
