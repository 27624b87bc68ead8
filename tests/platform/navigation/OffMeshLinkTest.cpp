/*
 * Checks how agents use off-mesh links: crossing a gap in both directions, switching a link off
 * and on, and baking a link that is not set up. The crossing and switching tests bake a two-floor
 * scene, add an agent, give it a destination and read the path status a few frames later. While
 * the agent stands on the link, the test plays the part of the game: it moves the object across
 * and then completes the link.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/NavTestScene.h"

using namespace platform;
using navtest::NavScene;

namespace {

// Height is left out, so a small vertical offset between the agent and a point on the floor does
// not count as distance.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Two floors with a 3 m gap between x = -1.5 and x = 1.5, and a link across it.
struct GapScene : NavScene {
    OffMeshLink* gapLink = nullptr;
    explicit GapScene(bool biDirectional) {
        floor(-10, -1.5f, -4, 4);
        floor(1.5f, 10, -4, 4);
        // The ends lie 1 m inside the floor edges, at x = -2.5 and 2.5, so both have floor under
        // them. The NavScene base is already constructed here, so link() has a runtime to create
        // objects in.
        gapLink = &link({-2.5f, 0, 0}, {2.5f, 0, 0}, biDirectional);
    }
};

// One trip along z = 0 from fromX to toX. With crosses false the test expects a partial path and
// an agent that never gets onto the link.
struct Crossing {
    const char* name;
    bool biDirectional;
    float fromX, toX;
    bool crosses;
};

class LinkCrossing : public testing::TestWithParam<Crossing> {};

// The agent stops on the link and reports it; it moves on only when told the crossing is done.
TEST_P(LinkCrossing, AgentStopsOnTheLinkAndResumesWhenTold) {
    const Crossing c = GetParam();
    GapScene s(c.biDirectional);
    ASSERT_TRUE(s.bake());
    EXPECT_EQ(s.world().offMeshLinkCount(), 1);
    NavAgent& a = s.agent({c.fromX, 0, 0});
    s.frames(1);
    const Vec3 target{c.toX, 0, 0};
    // The request is accepted even when the far side cannot be reached; that shows up later in the
    // path status.
    ASSERT_TRUE(a.setDestination(target));
    s.frames(2);
    if (!c.crosses) {
        EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial) << "a one-way link cannot be used backwards";
        // Six seconds of frames, the same time the crossing cases get to reach the link.
        s.frames(60 * 6);
        EXPECT_FALSE(a.isOnOffMeshLink());
        EXPECT_EQ(std::signbit(a.object().position().x), std::signbit(c.fromX)) << "it stays on its own side";
        return;
    }
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    ASSERT_TRUE(s.runUntil([&] { return a.isOnOffMeshLink(); }, 60 * 6));

    const OffMeshLinkData& d = a.currentOffMeshLinkData();
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.offMeshLink.get(), s.gapLink);
    EXPECT_TRUE(d.activated);
    const float dir = c.toX > c.fromX ? 1.0f : -1.0f;
    // Start and end follow the direction of travel, not the way the link was built. Going from 7
    // to -7, dir is -1, so the start is expected at x = 2.5 and the end at -2.5.
    EXPECT_NEAR(d.startPos.x, -2.5f * dir, 0.3f) << "start is the end the agent comes from";
    EXPECT_NEAR(d.endPos.x, 2.5f * dir, 0.3f);

    // It waits there, however long the game takes.
    Vec3 held = a.object().position();
    EXPECT_LE(flatDistance(held, d.startPos), 2.25f * a.radius + 0.1f) << "it waits near the start";
    // Exact comparison: while it waits, the agent's own next position and the object's position
    // must not drift apart.
    EXPECT_EQ(a.nextPosition(), held);
    s.frames(90);
    EXPECT_TRUE(a.isOnOffMeshLink());
    EXPECT_EQ(a.object().position(), held);
    EXPECT_EQ(a.velocity(), Vec3::zero());

    // The game carries it across, then completes the link.
    a.object().setPosition(d.endPos);
    a.completeOffMeshLink();
    EXPECT_FALSE(a.isOnOffMeshLink());
    EXPECT_TRUE(s.runUntil([&] { return flatDistance(a.object().position(), target) < 0.1f; }, 60 * 6))
        << "ended at " << toString(a.object().position());
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
}

INSTANTIATE_TEST_SUITE_P(Directions, LinkCrossing,
                         testing::Values(Crossing{"Forward", true, -7, 7, true},
                                         Crossing{"BackwardOnTwoWayLink", true, 7, -7, true},
                                         Crossing{"ForwardOnOneWayLink", false, -7, 7, true},
                                         Crossing{"BackwardOnOneWayLink", false, 7, -7, false}),
                         [](const testing::TestParamInfo<Crossing>& i) { return std::string(i.param.name); });

TEST(OffMeshLink, DeactivatedLinkIsNotUsedByNewPaths) {
    GapScene s(true);
    ASSERT_TRUE(s.bake());
    // The link is switched off after the bake, so the path search itself has to respect the flag.
    // Switching it on again below takes a new request but no second bake.
    s.gapLink->setActivated(false);
    NavAgent& a = s.agent({-7, 0, 0});
    s.frames(1);
    ASSERT_TRUE(a.setDestination({7, 0, 0}));
    s.frames(2);
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);
    s.gapLink->setActivated(true);
    a.resetPath();
    ASSERT_TRUE(a.setDestination({7, 0, 0}));
    s.frames(2);
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
}

TEST(OffMeshLink, LinkWithoutBothTransformsIsSkippedWithAWarning) {
    NavScene s;
    s.floor(-5, 5, -5, 5);
    auto& o = s.runtime->createObject("Broken Link");
    o.addComponent<OffMeshLink>();
    // Clearing the log first means that the warning found below was written during the bake.
    s.runtime->log().clearCaptured();
    // One broken link does not make the whole bake fail.
    ASSERT_TRUE(s.bake());
    EXPECT_EQ(s.world().offMeshLinkCount(), 0);
    EXPECT_TRUE(s.runtime->log().contains(
        "Off-mesh link on \"Broken Link\" is skipped: its start or end transform is not set"));
}

}  // namespace
