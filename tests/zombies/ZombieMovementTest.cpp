/*
 * Checks how zombies get about: heading angles and turn requests, waypoint paths, patrols, the
 * walk blend and crossings of off-mesh links. The pure functions are tested with tables, the rest
 * by running a baked scene frame by frame. PatrolScene must be built before it is run; it then
 * records each change of the agent's destination, from which the tests read the patrol order.
 * Sight is switched off in the patrols and crossings, so a zombie chases only when a test hands it
 * a target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Stats.h"
#include "support/ZombieScene.h"
#include "zombies/OffMeshLinkIdentifier.h"
#include "zombies/WaypointsPath.h"

using namespace platform;
using Morvid::MorvidZombieStateManager;
using Morvid::ZombieStates;
using testsupport::ZombieScene;

namespace {

// Distance on the ground plane; height is ignored so that a difference in y between two points
// does not count.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(ZombieMovement, HeadingAngleAndTurnRequests) {
    struct AngleCase {
        Vec3 to;
        float degrees;
    };
    // The angle is signed about the up axis: a target to the right gives +90, one to the left -90,
    // and one behind to the left -135. A zero direction must give 0 and not an invalid number.
    for (const AngleCase& c : std::vector<AngleCase>{{{1, 0, 0}, 90.0f},
                                                     {{-1, 0, 0}, -90.0f},
                                                     {{0, 0, 1}, 0.0f},
                                                     {{0, 0, 0}, 0.0f},
                                                     {{1, 0, 1}, 45.0f},
                                                     {{-1, 0, -1}, -135.0f}})
        EXPECT_NEAR(Morvid::ZombiePatrolBehaviour::GetAngle(Vec3::forward(), c.to, Vec3::up()), c.degrees, 1e-3f)
            << toString(c.to);

    struct TurnCase {
        float angle, threshold;
        bool useTurnOnSpot;
        int turn;
    };
    // The comparison is strict and uses the size of the angle, while its sign picks the side: 65
    // against 65 gives 0, 65.01 gives 1 and -65.01 gives -1.
    const std::vector<TurnCase> turns = {
        {65.0f, 65.0f, true, 0},  // exactly at the threshold: no turn
        {-65.0f, 65.0f, true, 0},   {65.01f, 65.0f, true, 1},   {-65.01f, 65.0f, true, -1}, {170.0f, 150.0f, true, 1},
        {149.0f, 150.0f, true, 0},  {170.0f, 150.0f, false, 0},  // never without turn-on-spot
        {-179.0f, 65.0f, false, 0},
    };
    for (const TurnCase& c : turns)
        EXPECT_EQ(Morvid::turnRequest(c.angle, c.threshold, c.useTurnOnSpot), c.turn)
            << c.angle << " against " << c.threshold << (c.useTurnOnSpot ? "" : " without turning");
}

// A path's objects become arrival triggers, its root does not.
TEST(ZombieMovement, WaypointPathsMakeArrivalTriggers) {
    ZombieScene s;
    // Batched so that both waypoints are children of the root and listed before the path component
    // starts.
    s.rt.beginBatch();
    SceneObject& root = s.rt.createObject("Path");
    SceneObject& a = s.rt.createObject("A", &root);
    SceneObject& b = s.rt.createObject("B", &root);
    root.addComponent<Morvid::WaypointsPath>().waypoints = {&a, &b};
    s.rt.endBatch();
    s.frames(1);
    for (SceneObject* o : {&a, &b}) {
        EXPECT_EQ(o->tag(), "Destination");
        EXPECT_EQ(o->layer(), 11);
        ASSERT_NE(o->getComponent<SphereCollider>(), nullptr);
        EXPECT_TRUE(o->getComponent<SphereCollider>()->isTrigger);
    }
    // The root does get the waypoint layer, although it ends up without a collider.
    EXPECT_EQ(root.layer(), 11);
    EXPECT_EQ(root.getComponent<Collider>(), nullptr) << "the root's own trigger is removed";
}

// A root that had a collider of its own loses that one and keeps its arrival trigger; and a
// path torn down before any frame leaves nothing behind in physics.
TEST(ZombieMovement, AWaypointRootLosesItsFirstCollider) {
    ZombieScene s;
    s.rt.beginBatch();
    SceneObject& root = s.rt.createObject("Path");
    root.addComponent<BoxCollider>();
    root.addComponent<Morvid::WaypointsPath>();
    s.rt.endBatch();
    s.frames(1);
    // The path removes the first collider it finds on its root. In the test above that was the
    // trigger it had added itself; here the older box comes first and the sphere survives.
    EXPECT_EQ(root.getComponent<BoxCollider>(), nullptr);
    ASSERT_NE(root.getComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(root.getComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(root.tag(), "Destination");

    // No frame runs in this scene, so the check sees the root as the batch left it, and the scene
    // is then torn down in that state.
    ZombieScene unticked;
    unticked.rt.beginBatch();
    SceneObject& other = unticked.rt.createObject("Path");
    unticked.rt.createObject("Waypoint", &other);
    other.addComponent<Morvid::WaypointsPath>();
    unticked.rt.endBatch();
    EXPECT_EQ(other.getComponent<Collider>(), nullptr);
}

struct PatrolScene : ZombieScene {
    MorvidZombieStateManager* z = nullptr;
    std::vector<SceneObject*> points;
    // Holds changes only: a patrol sent back to the same point adds no second entry.
    std::vector<Vec3> destinations;  // each new destination the agent was given

    // Returns void because ASSERT_TRUE needs it. If baking fails, z stays null and the scene must
    // not be run.
    void build(const std::vector<Vec3>& at, float delay, Vec3 start = {0, 0, 0}) {
        ASSERT_TRUE(bake());
        rt.beginBatch();
        SceneObject& root = rt.createObject("Path");
        auto& path = root.addComponent<Morvid::WaypointsPath>();
        for (std::size_t k = 0; k < at.size(); ++k) {
            SceneObject& p = rt.createObject("Waypoint " + std::to_string(k), &root);
            p.setPosition(at[k]);
            path.waypoints.emplace_back(&p);
            points.push_back(&p);
        }
        rt.endBatch();
        z = &zombie(start, [&](MorvidZombieStateManager& b) {
            b.sightBehaviour.targetMask = 0;
            b.patrolBehaviour.PatrolPath = &path;
            b.patrolBehaviour.PatrolDelay = delay;
        });
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tick();
        }
    }
    void tick() {
        rt.tick(testsupport::kFrame);
        const Vec3 d = z->Locomotion.MorvidAgent->destination();
        // The path check keeps out the destination an agent reports before it has been sent
        // anywhere, and the comparison drops repeats from frame to frame.
        if (z->Locomotion.MorvidAgent->hasPath() && (destinations.empty() || destinations.back() != d))
            destinations.push_back(d);
    }
};

// Waypoints in list order, wrapping after the last; each arrival logs and idles for the delay.
TEST(ZombieMovement, PatrolWalksTheWaypointsInOrderAndWraps) {
    PatrolScene s;
    s.build({{4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, 0.5f);
    // Forty seconds at 60 frames a second, enough for the three points and the start of a second
    // round.
    s.run(60 * 40);
    // Fatal, because the loop below indexes five entries. With three points, k % 3 expects the
    // order 0, 1, 2, 0, 1, so entries 3 and 4 prove the wrap.
    ASSERT_GE(s.destinations.size(), 5u) << "arrivals: " << s.logged("Destination Reached");
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_LT(flat(s.destinations[k], s.points[k % 3]->position()), 0.05f) << "destination " << k;
    // A fifth destination is handed out only after four arrivals.
    EXPECT_GE(s.logged("Destination Reached"), 4);
    EXPECT_EQ(s.rt.service<Stats>().get("chases started"), 0.0);
}

// A path of one waypoint sends the zombie back to it after every delay.
TEST(ZombieMovement, OneWaypointIsRevisitedAfterEachDelay) {
    PatrolScene s;
    s.build({{4, 0, 0}}, 0.5f);
    ASSERT_TRUE(s.runUntil([&] { return s.logged("Destination Reached") == 1; }, 60 * 10));
    // Moves the zombie 5 m from its point, so the second arrival needs a real walk back and cannot
    // come from still standing there.
    s.z->Locomotion.MorvidAgent->warp({0, 0, -3});
    s.run(30);
    EXPECT_EQ(s.z->currentZombieState, ZombieStates::Idle) << "waiting out the delay away from the point";
    ASSERT_TRUE(s.runUntil([&] { return s.logged("Destination Reached") == 2; }, 60 * 10));
    // With a single waypoint, the current and the next index both wrap to 0.
    EXPECT_EQ(s.z->patrolBehaviour.currentWaypoint, 0);
    EXPECT_EQ(s.z->patrolBehaviour.nextWaypoint, 0);
}

// A large heading error turns on the spot (the agent creeps at 0.1 m/s while "ZombieIsTurning"),
// and without turn-on-spot the zombie walks off at once.
TEST(ZombieMovement, TurnOnTheSpotOrWalk) {
    for (bool useTurnOnSpot : {true, false}) {
        PatrolScene s;
        s.build({{0, 0, -6}}, 0.0f);  // behind the zombie, which faces +z
        s.z->Locomotion.useTurnOnSpot = useTurnOnSpot;
        s.z->_globalDelayTimer = 0.1f;  // patrol at once
        bool turned = false, crept = false;
        for (int i = 0; i < 40; ++i) {
            s.tick();
            if (s.z->_animator->getBool("ZombieIsTurning")) {
                turned = true;
                // Looked at only while the turning flag is set, so a low speed at some other
                // moment does not count as creeping.
                if (std::abs(s.z->Locomotion.MorvidAgent->speed - 0.1f) < 1e-6f) crept = true;
            }
        }
        EXPECT_EQ(turned, useTurnOnSpot);
        EXPECT_EQ(crept, useTurnOnSpot);
        // Checked only without turning on the spot; the other zombie spends part of these 40
        // frames turning.
        if (!useTurnOnSpot) {
            EXPECT_GT(s.z->Locomotion.walkAnimation, 0.5f) << "the walk blend eases up";
        }
    }
}

// The root-motion hand-over: the walk blend's speed becomes the agent's speed.
TEST(ZombieMovement, TheWalkBlendSetsTheAgentsSpeed) {
    PatrolScene s;
    // Straight ahead of the zombie, so no turn delays the walk, and far enough that 1.5 s does not
    // bring it there.
    s.build({{0, 0, 12}}, 0.0f);
    s.z->_globalDelayTimer = 0.1f;
    s.run(90);
    EXPECT_NEAR(s.z->Locomotion.walkAnimation, 1.0f, 0.01f);
    EXPECT_NEAR(s.z->Locomotion.MorvidAgent->speed, testsupport::kWalkSpeed, 0.02f);
    // The animator's \"Vertical\" value must equal the blend itself, since it is what the clips
    // are mixed by.
    EXPECT_NEAR(s.z->_animator->getFloat("Vertical"), s.z->Locomotion.walkAnimation, 1e-6f);
}

// Crossing a link over a low wall: the arc lasts TransitDuration, follows the curve, holds the
// bool of the nearer end's side and completes the link, after which the chase goes on.
TEST(ZombieMovement, OffMeshCrossing) {
    struct Case {
        float startZ, goalZ;
        const char* expectedBool;
        float duration;
    };
    // From z = -3 the nearer link end is the start at 2.2, giving \"Vault\" and 1 s. From z = 8 it
    // is the far end at 3.8, giving \"Climb\" and 0.5 s.
    for (const Case& c : std::vector<Case>{{-3.0f, 8.0f, "Vault", 1.0f}, {8.0f, -3.0f, "Climb", 0.5f}}) {
        ZombieScene s;
        s.wall(-20, 20, 2.8f, 3.2f, 0.6f);  // too high to step over: the link is the only way
        platform::OffMeshLink& link = s.link({0, 0, 2.2f}, {0, 0, 3.8f});
        auto& id = link.object().addComponent<Morvid::OffMeshLinkIdentifier>();
        id.startBoolName = "Vault";
        id.endBoolName = "Climb";
        ASSERT_TRUE(s.bake());
        // The zombie starting at z = 8 is turned by 180 degrees so that it faces the wall and the
        // link, as the other one already does.
        MorvidZombieStateManager& z = s.zombie(
            {0, 0, c.startZ},
            [&](MorvidZombieStateManager& b) {
                b.sightBehaviour.targetMask = 0;
                Morvid::OffmeshLinksAreas vault;
                // Height over the crossing's progress: 0 at both ends and 0.8 halfway, which is
                // the peak measured below.
                vault.offmeshCurve = Curve({{0, 0}, {0.5f, 0.8f}, {1, 0}});
                vault.TransitDuration = 1.0f;
                // A copy that differs only in its bool and duration, so the duration seen later
                // tells which entry was chosen.
                Morvid::OffmeshLinksAreas climb = vault;
                climb.AnimatorBool = "Climb";
                climb.TransitDuration = 0.5f;
                b.offmeshBehaviour.OffMeshAreas = {vault, climb};
            },
            c.startZ > 3 ? 180.0f : 0.0f);
        s.frames(1);
        SceneObject& goal = s.rt.createObject("Goal");
        goal.setPosition({0, 0, c.goalZ});
        // Sight is off, so the chase is started by hand.
        z.chaseBehaviour.CanChaseThisTarget(&goal);
        ASSERT_TRUE(s.runUntil([&] { return z.offmeshBehaviour.isTraversing; }, 60 * 10)) << c.expectedBool;
        EXPECT_TRUE(z.offmeshBehaviour.hasTraversed);
        EXPECT_EQ(z.offmeshBehaviour.currentAnimatorBool, c.expectedBool);
        EXPECT_FLOAT_EQ(z.offmeshBehaviour.currentTransitDuration, c.duration);
        EXPECT_TRUE(z._animator->getBool(c.expectedBool));
        const double began = s.rt.time().now();
        float highest = 0.0f;
        // The 3 s limit makes a crossing that never ends fail the checks below and not hang the
        // test.
        while (z.offmeshBehaviour.isTraversing && s.rt.time().now() - began < 3.0) {
            s.frames(1);
            highest = std::max(highest, z.object().position().y);
        }
        // Start and end are both noticed only at whole frames, hence a tolerance of two and a half
        // frames.
        EXPECT_NEAR(s.rt.time().now() - began, c.duration, 2.5 / 60.0) << c.expectedBool;
        EXPECT_NEAR(highest, 0.8f, 0.1f) << "the curve lifts the zombie over the wall";
        // Despite its name this flag is true during the crossing and cleared when it ends,
        // together with the animator bool.
        EXPECT_FALSE(z.offmeshBehaviour.hasTraversed);
        EXPECT_FALSE(z._animator->getBool(c.expectedBool));
        EXPECT_FALSE(z.Locomotion.MorvidAgent->isOnOffMeshLink()) << "the link was completed";
        EXPECT_TRUE(s.runUntil([&] { return flat(z.object().position(), goal.position()) < 0.6f; }, 60 * 10))
            << "the chase goes on past the link";
    }
}

}  // namespace
