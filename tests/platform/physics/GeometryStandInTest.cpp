// Level geometry with stand-in objects: rays, overlaps and contacts name the piece like a collider.
#include "PhysicsFixture.h"
#include "platform/StaticGeometry.h"
#include "platform/physics/GeometryStandIn.h"

using namespace physics_test;

namespace {

// Two walls (a box and a one-triangle-pair mesh facing -z) and a floor box without a stand-in.
class StandIns : public PhysicsScene {
protected:
    // Filled in by SetUp; the tests compare query results with these two by address.
    Ref<GeometryStandIn> boxWall, meshWall;

    void SetUp() override {
        StaticGeometry g;
        // The extents are half sizes: 5 - 0.2 gives the front face at 4.8 and 1 + 1 the top at y =
        // 2. The fixture's box() takes full sizes instead.
        g.addBox({0, 1, 5}, {2, 1, 0.2f}, Quat::identity());  // piece 0: front face at z = 4.8
        // The winding sets the facing. For corners 0, 3, 2 the edges are (0, 2, 0) and (4, 2, 0),
        // whose cross product is (0, 0, -8).
        g.addMesh({{4, 0, 6}, {8, 0, 6}, {8, 2, 6}, {4, 2, 6}}, {0, 3, 2, 0, 2, 1});  // piece 1, faces -z
        g.addBox({0, -0.5f, 0}, {50, 0.5f, 50}, Quat::identity());  // piece 2: the floor
        boxWall = &standIn(g, 0, "Board", "Target");
        meshWall = &standIn(g, 1, "Plate", "Metal");
        world().addStaticGeometry(g, {boxWall.get(), meshWall.get(), nullptr});
    }
    // The index must refer to a piece already in g, as it is not range-checked. The object takes
    // over that piece's layer.
    GeometryStandIn& standIn(const StaticGeometry& g, int piece, const char* name, const char* tag) {
        SceneObject& o = rt.createObject(name);
        o.setTag(tag);
        o.setLayer(g.pieces[static_cast<std::size_t>(piece)].layer);
        auto& s = o.addComponent<GeometryStandIn>();
        s.piece = piece;
        return s;
    }
};

TEST_F(StandIns, RaysReportThePieceAsColliderObjectAndBodyObject) {
    struct Row {
        const char* what;
        Vec3 origin, direction;
        const char* name;  // "" for plain level geometry
        float distance;
    } rows[] = {{"box wall", {0, 1, 0}, Vec3::forward(), "Board", 4.8f},
                {"mesh wall", {6, 1, 0}, Vec3::forward(), "Plate", 6.0f},
                {"floor without a stand-in", {20, 5, 0}, Vec3::down(), "", 5.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (bool all : {false, true}) {
            RaycastHit hit;
            if (all) {
                // The first entry has to be the nearest hit, as it is held to the same distance as
                // the single raycast.
                auto hits = world().raycastAll(r.origin, r.direction, 100);
                ASSERT_FALSE(hits.empty());
                hit = hits.front();
            } else {
                ASSERT_TRUE(world().raycast(r.origin, r.direction, hit, 100));
            }
            EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
            if (*r.name) {
                ASSERT_NE(hit.collider, nullptr);
                EXPECT_EQ(hit.object->name(), r.name);
                // There is no rigidbody behind a piece, so its own object stands for the body as
                // well.
                EXPECT_EQ(hit.bodyObject, hit.object);
                EXPECT_EQ(hit.collider, hit.object->getComponent<GeometryStandIn>());
            } else {
                EXPECT_EQ(hit.collider, nullptr);
                EXPECT_EQ(hit.bodyObject, nullptr);
            }
        }
        RaycastHit sight;
        ASSERT_TRUE(world().raycastStatic(r.origin, r.direction, sight, 100));
        EXPECT_EQ(sight.object ? sight.object->name() : std::string(), r.name);
    }
}

TEST_F(StandIns, ADestroyedStandInLeavesPlainGeometry) {
    boxWall->object().destroy();
    step();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 1, 0}, Vec3::forward(), hit, 100));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.object, nullptr);
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
}

TEST_F(StandIns, OverlapsListPiecesAfterCollidersAndOnlyTheOnesWithAStandIn) {
    auto& crate = object("Crate", {1, 1, 4});
    box(crate, {0.5f, 0.5f, 0.5f});
    step();
    auto found = world().overlapSphere({1, 1, 4.5f}, 1.0f);  // crate, box wall, floor (no stand-in)
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->object(), &crate);
    EXPECT_EQ(found[1], boxWall.get());
    // Pieces come in the order they were added, not by distance: the mesh is 0.5 m away and the
    // box wall about 2.02 m, yet the box wall is first. The crate, whose nearest side is 2.75 m
    // away, falls outside the 2.5 m radius.
    auto both = world().overlapSphere({4, 1, 5.5f}, 2.5f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], boxWall.get());
    EXPECT_EQ(both[1], meshWall.get());
    EXPECT_TRUE(world().overlapSphere({1, 1, 4.5f}, 1.0f, layerBit(5)).empty()) << "the mask applies";
}

// The bullet, on a non-kinematic body, needs 0.7 m to bring its surface to the wall at 4.8. The
// sensor overlaps the wall from the start, its centre only 0.3 m from the face, so its zero count
// is due to its kinematic body.
TEST_F(StandIns, BulletTriggersTouchAStandInButSensorsOfKinematicBodiesDoNot) {
    auto& bullet = object("Bullet", {0, 1, 4.0f});
    sphere(bullet, 0.1f, true);
    auto& b = body(bullet, false);
    b.useGravity = false;
    auto& log = bullet.addComponent<ContactLog>();
    auto& sensor = object("Sensor", {0, 1, 4.5f});
    sphere(sensor, 1.0f, true);
    body(sensor, true);
    auto& sensorLog = sensor.addComponent<ContactLog>();
    step();
    b.setVelocity({0, 0, 20});
    step(3);
    EXPECT_EQ(log.count("enter:Board"), 1);
    EXPECT_EQ(sensorLog.count("enter:Board"), 0);
}

TEST_F(StandIns, ASolidBodyLandingOnAStandInGetsItInItsCollision) {
    auto& crate = object("Crate", {0, 2.6f, 5});  // drops onto the box wall's top at y = 2
    box(crate, {0.5f, 0.5f, 0.5f});
    body(crate, false);
    auto& log = crate.addComponent<ContactLog>();
    step(60);
    EXPECT_EQ(log.count("hit:Board"), 1);
    ASSERT_FALSE(log.collisions.empty());
    EXPECT_EQ(log.collisions.front().collider, boxWall.get());
}

}  // namespace
