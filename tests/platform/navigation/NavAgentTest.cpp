/*
 * Walks agents over meshes baked from small box scenes and checks what planning, steering and the
 * bake itself report. The movement tests keep to one order: add geometry, bake, add an agent, step
 * a frame so that it is on the mesh, set a destination, then step again for the path to arrive.
 * They go on stepping until a condition holds or a frame limit runs out, with 60 frames to the
 * second. The bake tests spoil one input at a time and look for the logged reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/navigation/NavTestScene.h"

using namespace platform;
using navtest::NavScene;

namespace {

// Height is left out because the mesh may lie up to a cell height off the floor, which would
// otherwise count as distance. Points (0, 1, 0) and (3, 7, 4) are 5 apart.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 20 x 20 m floor with a wall across the middle (x in [-0.5, 0.5], z in [-6, 6]).
struct WallScene : NavScene {
    // Only adds geometry, so each test still has to call bake. The wall stops 4 m short of the
    // floor's edges at z -10 and 10, which leaves a way round at both ends.
    WallScene() {
        floor(-10, 10, -10, 10);
        block(-0.5f, 0.5f, -6, 6);
    }
};

TEST(NavAgent, ReachesADestinationAroundAnObstacle) {
    WallScene s;
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-5, 0, 0});
    s.frames(1);
    ASSERT_TRUE(a.isOnNavMesh());
    const Vec3 target{5, 0, 0};
    ASSERT_TRUE(a.setDestination(target));
    // A true result from setDestination means only that the target was accepted; the path comes
    // with the next frame. Until then the remaining distance is infinite, so a check for a small
    // distance cannot take a waiting agent for one that has arrived.
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    s.frames(1);
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    EXPECT_FALSE(a.isPathStale());
    auto corners = a.corners();
    // A straight path has two corners, its start and its end, so three or more means at least one
    // turn.
    ASSERT_GE(corners.size(), 3u) << "the straight line is blocked, so the path must turn";
    EXPECT_LT(flatDistance(corners.back(), target), 0.05f);
    // The path goes round the wall's end: its length exceeds the straight 10 m.
    EXPECT_GT(a.remainingDistance(), 12.0f);

    bool enteredWall = false;
    bool arrived = s.runUntil(
        [&] {
            Vec3 p = a.object().position();
            // The predicate doubles as a probe, looking at the agent's centre whenever runUntil
            // evaluates it. The flag stays set, so a single bad frame is enough to fail the test.
            if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) enteredWall = true;
            return flatDistance(p, target) < 0.1f && a.velocity() == Vec3::zero();
        },
        60 * 20);
    EXPECT_TRUE(arrived) << "ended at " << toString(a.object().position());
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(a.remainingDistance(), 1e-4f) << "it ends on the path's end, not just near it";
    EXPECT_TRUE(a.hasPath()) << "arrival keeps the path until it is reset";
    EXPECT_EQ(a.destination(), target);
}

// A chaser re-aims at a moving target every step: small moves slide the path's end, so the path
// stays complete and never goes pending, and the chaser catches up.
TEST(NavAgent, FollowingAMovingTargetKeepsACompletePath) {
    WallScene s;
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-5, 0, -8});
    s.frames(1);
    Vec3 target{5, 0, -8};
    ASSERT_TRUE(a.setDestination(target));
    s.frames(1);
    ASSERT_EQ(a.pathStatus(), NavPathStatus::Complete);
    int pendingFrames = 0;
    for (int i = 0; i < 240; ++i) {
        // Over the 240 steps the target goes from z -8 to -3.22, starting in the clear lane past
        // the wall's end and finishing beside the wall.
        target.z = -8.0f + 0.02f * static_cast<float>(i);  // 1.2 m/s along the wall's side
        if (a.destination() != target) a.setDestination(target);
        // Read between setDestination and the frame step, because the step could deliver the path
        // and hide that one had been pending.
        pendingFrames += a.pathPending();
        s.frames(1);
        EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    }
    EXPECT_EQ(pendingFrames, 0);
    EXPECT_LT(flatDistance(a.object().position(), target), 0.5f);
}

TEST(NavAgent, ANewDestinationMakesTheHeldPathStaleUntilItsPathArrives) {
    WallScene s;
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-5, 0, 0});
    s.frames(1);
    ASSERT_TRUE(a.setDestination({-5, 0, 8}));
    s.frames(1);
    ASSERT_TRUE(a.hasPath());
    EXPECT_FALSE(a.isPathStale());
    ASSERT_TRUE(a.setDestination({5, 0, 0}));  // far from the old one: planned anew
    EXPECT_TRUE(a.pathPending());
    EXPECT_TRUE(a.isPathStale());
    EXPECT_TRUE(a.hasPath()) << "the old path is held until the new one arrives";
    // The distance is not measured along the old path, although that path is still held.
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(s.runUntil([&] { return !a.pathPending(); }, 10));
    EXPECT_FALSE(a.isPathStale());
    EXPECT_LT(flatDistance(a.corners().back(), {5, 0, 0}), 0.05f);
    a.resetPath();
    EXPECT_FALSE(a.hasPath());
    // Zero here and not infinity: after a reset there is nothing left to travel, whereas a pending
    // or refused destination has an unknown distance.
    EXPECT_EQ(a.remainingDistance(), 0.0f);
}

TEST(NavAgent, UnreachableTargetGivesPartialAndOffMeshTargetGivesInvalid) {
    NavScene s;
    s.floor(-10, 0, -5, 5);
    s.floor(4, 14, -5, 5);  // an island beyond a 4 m gap
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-5, 0, 0});
    s.frames(1);

    // The island is part of the mesh, so the destination is accepted; that it cannot be reached
    // shows only once the path has been planned.
    ASSERT_TRUE(a.setDestination({9, 0, 0}));
    ASSERT_TRUE(s.runUntil([&] { return !a.pathPending(); }, 30));
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);
    EXPECT_TRUE(a.hasPath());
    // Zero velocity alone could also hold before the agent sets off, so the short remaining
    // distance is needed as well.
    ASSERT_TRUE(s.runUntil([&] { return a.velocity() == Vec3::zero() && a.remainingDistance() < 0.1f; }, 600));
    // It walks to the edge nearest the target and stops there.
    EXPECT_GT(a.object().position().x, -1.0f);
    // The floor ends at x 0 and the agent's radius of 0.5 keeps its centre back from the edge, so
    // it should stop at about -0.5.
    EXPECT_LT(a.object().position().x, 0.0f);
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);

    // A point that is not a point, and one nowhere near the mesh.
    EXPECT_FALSE(a.setDestination({std::nanf(""), 0, 0}));
    // This point is above the floor but 40 m up. A refused destination also drops the path held
    // until now, as the checks below show.
    EXPECT_FALSE(a.setDestination({-5, 40, 0}));
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
}

TEST(NavAgent, StoppingKeepsThePathAndResumes) {
    WallScene s;
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-5, 0, -8});
    s.frames(1);
    ASSERT_TRUE(a.setDestination({5, 0, -8}));
    s.frames(60);
    a.setStopped(true);
    // The agent may take some frames to brake, so the position to compare with is taken only once
    // it is at rest.
    ASSERT_TRUE(s.runUntil([&] { return a.velocity() == Vec3::zero(); }, 120));
    Vec3 held = a.object().position();
    s.frames(30);
    // Compared exactly, so even a slight drift while stopped fails.
    EXPECT_EQ(a.object().position(), held);
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.desiredVelocity(), Vec3::zero());
    a.setStopped(false);
    // No new destination is given: clearing the stop is enough to continue along the kept path.
    EXPECT_TRUE(s.runUntil([&] { return flatDistance(a.object().position(), {5, 0, -8}) < 0.1f; }, 600));
}

TEST(NavAgent, BrakesWithinStoppingDistance) {
    NavScene s;
    s.floor(-10, 10, -3, 3);
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-8, 0, 0});
    a.stoppingDistance = 2.0f;
    s.frames(1);
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    // The agent is also at rest while it waits for its path, so the pending check keeps this from
    // ending at once.
    ASSERT_TRUE(s.runUntil([&] { return a.velocity() == Vec3::zero() && !a.pathPending(); }, 60 * 10));
    s.frames(5);
    EXPECT_LE(a.remainingDistance(), 2.0f);
    // The agent rolls on a little after it begins to brake. With the target at x 6 it should come
    // to rest between x 4 and 5.
    EXPECT_GT(a.remainingDistance(), 1.0f) << "braking starts at the stopping distance";
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
}

TEST(NavAgent, PositionUpdatesOffLeaveTheObjectWhereTheGamePutsIt) {
    NavScene s;
    s.floor(-10, 10, -3, 3);
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-8, 0, 0});
    a.updatePosition = false;
    s.frames(1);
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    s.frames(60);
    EXPECT_EQ(a.object().position(), Vec3(-8, 0, 0));
    // In 60 frames the agent has covered more than 2 m from x -8, while its object has not moved
    // at all.
    EXPECT_GT(a.nextPosition().x, -6.0f) << "the agent itself keeps simulating";
    a.updatePosition = true;
    s.frames(1);
    EXPECT_GT(a.object().position().x, -6.0f) << "switched back on, the object joins the agent";
    EXPECT_NEAR(a.object().position().x, a.nextPosition().x, 1e-4f);
}

TEST(NavAgent, MovingTheObjectByHandTeleportsTheAgentAndBaseOffsetLiftsTheObject) {
    NavScene s;
    s.floor(-10, 10, -3, 3);
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-8, 0, 0});
    a.baseOffset = 1.0f;
    s.frames(2);
    // The tolerance of 0.15 leaves room for the mesh lying up to one cell height, 0.1, away from
    // the floor.
    EXPECT_NEAR(a.object().position().y, 1.0f, 0.15f);
    EXPECT_NEAR(a.nextPosition().y, 0.0f, 0.15f) << "the mesh lies within a cell height of the floor";
    // The y given here includes the base offset: 1 puts the agent itself at ground level. For this
    // frame the agent follows the object, the reverse of normal movement.
    a.object().setPosition({4, 1, 1});
    s.frames(1);
    EXPECT_NEAR(a.nextPosition().x, 4.0f, 0.05f);
    EXPECT_NEAR(a.nextPosition().z, 1.0f, 0.05f);
    EXPECT_NEAR(a.object().position().y, 1.0f, 0.15f);
}

TEST(NavigationWorld, BadGeometryOrSettingsFailTheBakeWithAReason) {
    struct Case {
        const char* what;
        std::function<void(NavScene&)> spoil;
        const char* line;
    };
    // Some rows need their arithmetic. A radius of 40 is within 50 metres but makes 160 cells of
    // 0.25, above 127. A floor 3000 m wide makes 12000 cells a side. Index 5 belongs to triangle
    // 1, since triangles are counted from zero with three indices each.
    const std::vector<Case> cases = {
        {"cell size", [](NavScene& s) { s.settings.cellSize = 0; },
         "Navigation mesh bake failed: cellSize must be between 0.01 and 10 metres (got 0)"},
        {"tiny cell size", [](NavScene& s) { s.settings.cellSize = 1e-6f; },
         "Navigation mesh bake failed: cellSize must be between 0.01 and 10 metres (got 1e-06)"},
        {"cell height", [](NavScene& s) { s.settings.cellHeight = std::nanf(""); },
         "Navigation mesh bake failed: cellHeight must be between 0.01 and 10 metres (got nan)"},
        {"slope", [](NavScene& s) { s.settings.agentSlope = 90; },
         "Navigation mesh bake failed: agentSlope must lie in [0, 90) degrees (got 90)"},
        {"radius in cells", [](NavScene& s) { s.settings.agentRadius = 40; },
         "Navigation mesh bake failed: agentRadius must be at most 127 cells of cellSize (0.25 m), got 40"},
        {"agents", [](NavScene& s) { s.settings.maxAgents = 0; },
         "Navigation mesh bake failed: maxAgents must be between 1 and 65536 (got 0)"},
        {"zero-width box",
         [](NavScene& s) {
             // The floor goes first, as its 10 m width would hide the missing width of the box.
             s.geometry = {};
             s.geometry.addBox({0, 0, 0}, {0, 0.5f, 0}, Quat::identity());
         },
         "Navigation mesh bake failed: the baked geometry is narrower than one cell (cell size 0.25) along x"},
        {"flat upright mesh",
         [](NavScene& s) {
             // All three points have z 0, so the triangle is 4 m wide and 3 m high but has no
             // depth.
             s.geometry = {};
             s.geometry.addMesh({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, {0, 1, 2});
         },
         "Navigation mesh bake failed: the baked geometry is narrower than one cell (cell size 0.25) along z"},
        {"sliver under a cell",
         [](NavScene& s) {
             // Unlike the zero-width box, this one has some depth, yet still less than one 0.25
             // cell.
             s.geometry = {};
             s.geometry.addBox({0, 0, 0}, {3, 0.5f, 0.05f}, Quat::identity());
         },
         "Navigation mesh bake failed: the baked geometry is narrower than one cell (cell size 0.25) along z"},
        {"too wide", [](NavScene& s) { s.geometry.vertices[0].x = 1e30f; },
         "Navigation mesh bake failed: the level is too large for cell size 0.25"},
        {"too many cells", [](NavScene& s) { s.floor(-1500, 1500, -1500, 1500); },
         "Navigation mesh bake failed: the level is too large for cell size 0.25"},
        {"too tall", [](NavScene& s) { s.geometry.vertices[0].y = 900; },
         "Navigation mesh bake failed: the level is too tall for cell height 0.1"},
        {"vertex", [](NavScene& s) { s.geometry.vertices[3].y = std::nanf(""); },
         "Navigation mesh bake failed: vertex 3 is not a finite point"},
        {"index", [](NavScene& s) { s.geometry.indices[5] = 999; },
         "Navigation mesh bake failed: triangle 1 refers to a vertex that does not exist"},
        {"layers", [](NavScene& s) { s.settings.layers = 0; },
         "Navigation mesh bake failed: no static geometry on the baked layers"},
        {"too steep",
         [](NavScene& s) {
             // At 80 degrees the broad faces stand almost upright. The level floor has to go, or
             // it would still offer a walkable surface.
             s.geometry = {};
             s.geometry.addBox({0, 0, 0}, {5, 0.5f, 5}, Quat::euler(80, 0, 0));
         },
         "Navigation mesh bake failed: no walkable surface (check the slope, climb and agent size settings)"},
    };
    for (const Case& c : cases) {
        NavScene s;
        s.floor(-5, 5, -5, 5);
        // Runs after the floor is added, because several rows edit vertices or indices that must
        // already exist.
        c.spoil(s);
        s.runtime->log().clearCaptured();
        EXPECT_FALSE(s.bake()) << c.what;
        EXPECT_TRUE(s.runtime->log().contains(c.line)) << c.what;
        EXPECT_FALSE(s.world().baked()) << c.what;
    }
}

TEST(NavAgent, FailedBakeIsLoggedAndAgentsStayOffTheMesh) {
    NavScene s;  // no geometry at all
    NavAgent& a = s.agent({0, 0, 0});
    // Drops lines logged during setup, so the search below sees only what the bake wrote.
    s.runtime->log().clearCaptured();
    EXPECT_FALSE(s.bake());
    bool logged = false;
    // Calling rfind with position 0 and comparing with 0 tests for a prefix, so the reason after
    // it may be any text.
    for (const auto& l : s.runtime->log().captured())
        if (l.text.rfind("Navigation mesh bake failed", 0) == 0) logged = true;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(s.world().baked());
    s.frames(1);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({1, 0, 1}));
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Invalid);
}

TEST(NavAgent, TwoAgentsPassingHeadOnBothArriveWithoutOverlapping) {
    NavScene s;
    s.floor(-10, 10, -3, 3);
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-6, 0, 0}, "A");
    NavAgent& b = s.agent({6, 0, 0}, "B");
    s.frames(1);
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    ASSERT_TRUE(b.setDestination({-6, 0, 0}));
    // Starts well above the 12 m between the agents, so the first sample replaces it.
    float closest = 100.0f;
    bool done = s.runUntil(
        [&] {
            closest = std::min(closest, flatDistance(a.object().position(), b.object().position()));
            return flatDistance(a.object().position(), {6, 0, 0}) < 0.3f &&
                   flatDistance(b.object().position(), {-6, 0, 0}) < 0.3f;
        },
        60 * 15);
    EXPECT_TRUE(done);
    EXPECT_GT(closest, 0.7f) << "radii 0.5 each: avoidance keeps them apart";
}

TEST(NavAgent, DestroyingAnAgentLeavesTheCrowdAndTheOthersGoOn) {
    NavScene s;
    s.floor(-10, 10, -3, 3);
    ASSERT_TRUE(s.bake());
    // The two walk in parallel lanes 2 m apart, so neither has to steer round the other.
    NavAgent& a = s.agent({-6, 0, 1}, "A");
    NavAgent& b = s.agent({-6, 0, -1}, "B");
    s.frames(1);
    a.setDestination({6, 0, 1});
    b.setDestination({6, 0, -1});
    s.frames(10);
    // Destroyed in mid-walk, while the crowd is still moving it. From here on the test reads only
    // b.
    a.destroy();
    s.frames(1);
    EXPECT_TRUE(s.runUntil([&] { return flatDistance(b.object().position(), {6, 0, -1}) < 0.2f; }, 600));
}

TEST(NavigationWorld, BakingAgainReplacesTheMeshAndKeepsAgentsGoing) {
    WallScene s;
    ASSERT_TRUE(s.bake());
    NavAgent& a = s.agent({-5, 0, 0});
    s.frames(1);
    ASSERT_TRUE(a.setDestination({5, 0, 0}));
    s.frames(30);
    // Boxes accumulate in the scene, so without this the old wall would be baked in again.
    s.geometry = {};
    s.floor(-10, 10, -10, 10);  // the wall is gone
    ASSERT_TRUE(s.bake());
    // No frame has run since the bake, so the agent must have been carried over to the new mesh
    // within that call. Its destination survives too, and a path to it is planned again.
    EXPECT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(s.runUntil([&] { return !a.pathPending(); }, 10));
    EXPECT_EQ(a.corners().size(), 2u) << "nothing to go round any more";
    s.world().clear();
    // Clearing also takes effect at once, without a frame step.
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({5, 0, 0}));
}

TEST(NavigationWorld, SamplePositionAndCalculatePath) {
    WallScene s;
    ASSERT_TRUE(s.bake());
    EXPECT_GT(s.world().polygonCount(), 0);
    Vec3 p;
    // The point is 0.5 m above the floor, within the 1 m search distance; the one at height 10
    // below is out of reach.
    ASSERT_TRUE(s.world().samplePosition({3, 0.5f, 3}, 1.0f, p));
    EXPECT_NEAR(p.y, 0.0f, 0.2f);
    EXPECT_FALSE(s.world().samplePosition({3, 10, 3}, 1.0f, p));
    std::vector<Vec3> corners;
    // Needs neither an agent nor a frame step: status and corners are there on return. The end
    // points are those of the first test, so the wall again forces a turn.
    EXPECT_EQ(s.world().calculatePath({-5, 0, 0}, {5, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_GE(corners.size(), 3u);
}

}  // namespace
