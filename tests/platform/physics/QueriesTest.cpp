/*
 * Checks what rays and overlap spheres report about a physics world: which object is hit, where,
 * in what order, and what masks, triggers and disabled components leave out. The tests build a
 * small scene, usually step once so that the colliders have joined, and then query. Several of
 * them change a collider or an object afterwards and query again without a step, so such changes
 * have to show in the query itself.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class Queries : public PhysicsScene {};

TEST_F(Queries, RayReportsNearestWithBodyObjectPointAndNormal) {
    floor();
    auto& zombie = object("Zombie", {0, 0, 5}, 17);
    body(zombie, true);
    // A position given to a child is in world space: the head sits at z = 5 and not at 5 + 5 = 10,
    // which the hit distance below confirms.
    auto& head = object("Head", {0, 1.7f, 5}, 17, &zombie);
    sphere(head, 0.25f, false);
    auto& crate = object("Crate", {0, 1.7f, 9});
    box(crate, {1, 1, 1});
    step();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 1.7f, 0}, Vec3::forward(), hit, 100));
    EXPECT_EQ(hit.object, &head);
    EXPECT_EQ(hit.bodyObject, &zombie) << "the object carrying the hit collider's body";
    EXPECT_EQ(hit.collider, head.getComponent<SphereCollider>());
    // The ray starts at z = 0 and the head's sphere of radius 0.25 is centred at z = 5, so its
    // near surface is at 5 - 0.25 = 4.75. The shorter ray of 4.7 m further down stops 5 cm before
    // it.
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    EXPECT_EQ(hit.point, (Vec3{0, 1.7f, 4.75f}));
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Length and mask.
    EXPECT_FALSE(world().raycast({0, 1.7f, 0}, Vec3::forward(), hit, 4.7f));
    // The mask leaves out layer 17, so the ray passes through the head and reaches the crate
    // behind it, which was created on the default layer 0.
    ASSERT_TRUE(world().raycast({0, 1.7f, 0}, Vec3::forward(), hit, 100, layerBit(0)));
    EXPECT_EQ(hit.object, &crate);
    EXPECT_EQ(hit.bodyObject, &crate) << "no body: the collider's own object";
    // Level geometry: hit, with no collider.
    ASSERT_TRUE(world().raycast({3, 5, 0}, Vec3::down(), hit, 10));
    // Code that handles a hit must allow for a null collider: a floor added as level geometry has
    // no component behind it.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST_F(Queries, RayEdgeCasesHitNothing) {
    auto& wall = object("Wall", {0, 0, 5});
    box(wall, {4, 4, 1});
    step();
    RaycastHit hit;
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float length;
    };
    // The first three cases give the ray no usable length or direction. In the last one the origin
    // is the centre of the wall, and the wall is not reported from within.
    for (const Case& c :
         {Case{"zero length", {0, 0, 0}, {0, 0, 1}, 0.0f}, Case{"zero direction", {0, 0, 0}, {0, 0, 0}, 10.0f},
          Case{"negative length", {0, 0, 0}, {0, 0, 1}, -5.0f}, Case{"starts inside", {0, 0, 5}, {0, 0, 1}, 10.0f}}) {
        EXPECT_FALSE(world().raycast(c.origin, c.direction, hit, c.length)) << c.what;
    }
    // An unnormalised direction still measures the length in metres.
    ASSERT_TRUE(world().raycast({0, 0, 0}, {0, 0, 10}, hit, 5.0f));
    // The wall is 1 m deep around z = 5, so its face is at 4.5. If the direction's length of 10
    // scaled the result, the distance would come out as 0.45 and the limit of 5 would reach 50 m.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(Queries, TriggersAreSkippedByRaysUnlessAsked) {
    auto& sensor = object("Sensor", {0, 0, 3}, 12);
    sphere(sensor, 1.0f, true);
    auto& target = object("Target", {0, 0, 8});
    box(target, {1, 1, 1});
    step();
    RaycastHit hit;
    // The sensor covers z = 2 to 4 and the target starts at 7.5, so a ray that counted triggers
    // would stop at the sensor first. The default for rays is to pass through them.
    ASSERT_TRUE(world().raycast({0, 0, 0}, Vec3::forward(), hit, 100));
    EXPECT_EQ(hit.object, &target);
    ASSERT_TRUE(world().raycast({0, 0, 0}, Vec3::forward(), hit, 100, kAllLayers, TriggerHits::Collide));
    EXPECT_EQ(hit.object, &sensor);
    auto all = world().raycastAll({0, 0, 0}, Vec3::forward(), 100, kAllLayers, TriggerHits::Collide);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object, &sensor);
    EXPECT_EQ(all[1].object, &target);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(Queries, RaycastAllListsEachColliderOnceNearestFirst) {
    floor();
    // A mesh collider is hit on one face only (its outer side) and listed once.
    auto& ramp = object("Mesh", {0, 0, 6});
    auto& mesh = ramp.addComponent<MeshCollider>();
    // A square of four corners in the plane z = 0 of the object, split into two triangles that
    // share the edge 0-2. The order of the indices decides which side can be hit.
    mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh.indices = {0, 2, 1, 0, 3, 2};  // facing -z, towards the ray's origin
    auto& far = object("Far", {0, 0, 12});
    box(far, {1, 1, 1});
    auto& near = object("Near", {0, 0, 3});
    sphere(near, 0.5f, false);
    step();
    auto all = world().raycastAll({0, 0, 0}, Vec3::forward(), 100);
    // The ray runs at y = 0, in the plane of the floor's top, and the count of 3 also requires
    // that the floor is not listed. The objects were created far before near, so the order checked
    // below comes from distance and not from creation.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object, &near);
    EXPECT_EQ(all[1].object, &ramp);
    EXPECT_EQ(all[2].object, &far);
    // From behind, the mesh is not hit.
    auto back = world().raycastAll({0, 0, 9}, Vec3::back(), 100);
    // This ray starts at z = 9, between the far box and the mesh, and runs back towards the near
    // sphere. Other hits are allowed; just the mesh must be missing.
    for (auto& h : back) EXPECT_NE(h.object, &ramp);
}

TEST_F(Queries, DisabledColliderIsInvisibleToRaysAndOverlaps) {
    auto& crate = object("Crate", {0, 0, 5});
    auto& c = box(crate, {1, 1, 1});
    step();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 0, 0}, Vec3::forward(), hit, 10));
    ASSERT_EQ(world().overlapSphere({0, 0, 5}, 1).size(), 1u);
    // From here to the end of the test there is no step: disabling, enabling and switching the
    // object's activity each have to reach the very next query. The box has no body, so it is in
    // the static world as well and must leave both.
    c.setEnabled(false);
    EXPECT_FALSE(world().raycast({0, 0, 0}, Vec3::forward(), hit, 10));
    EXPECT_FALSE(world().raycastStatic({0, 0, 0}, Vec3::forward(), hit, 10));
    EXPECT_TRUE(world().overlapSphere({0, 0, 5}, 1).empty());
    c.setEnabled(true);
    crate.setActive(false);
    EXPECT_FALSE(world().raycast({0, 0, 0}, Vec3::forward(), hit, 10));
    crate.setActive(true);
    EXPECT_TRUE(world().raycast({0, 0, 0}, Vec3::forward(), hit, 10));
}

TEST_F(Queries, SphereOverlapFiltersByMaskIncludesTriggersAndKeepsJoinOrder) {
    // Created in this order on these layers; all touch the query sphere except "Away".
    struct Placed {
        const char* name;
        int layer;
        bool trigger;
        Vec3 pos;
    };
    const Placed placed[] = {{"Food", 10, true, {1, 0, 0}},   {"Zombie", 17, false, {0, 0, 1}},
                             {"Noise", 8, true, {-1, 0, 0}},  {"Player", 16, false, {0, 0, -1}},
                             {"Away", 17, false, {30, 0, 0}}, {"Zombie 2", 17, false, {0, 1, 0}}};
    // The default-layer placement helper gets an explicit layer here. Each sphere has radius 0.5
    // and the query 1.0, so centres up to 1.5 m apart touch; five of them are 1 m away and "Away"
    // is 30 m away.
    for (const Placed& s : placed) sphere(object(s.name, s.pos, s.layer), 0.5f, s.trigger);
    step();
    auto names = [&](LayerMask mask) {
        std::vector<std::string> out;
        for (Collider* c : world().overlapSphere({0, 0, 0}, 1.0f, mask)) out.push_back(c->object().name());
        return out;
    };
    using V = std::vector<std::string>;
    // Results come in the order the colliders were created, not by distance or layer: "Zombie 2"
    // is last although it is as near as the others. Triggers are included without asking, unlike
    // for rays.
    EXPECT_EQ(names(kAllLayers), (V{"Food", "Zombie", "Noise", "Player", "Zombie 2"}));
    EXPECT_EQ(names(layerBit(17)), (V{"Zombie", "Zombie 2"}));
    EXPECT_EQ(names(layerBit(10) | layerBit(16)), (V{"Food", "Player"}));
    // An empty mask selects no layer, so it finds nothing; it does not stand for "all layers".
    EXPECT_EQ(names(0), V{});
    // Just out of reach: spheres of radius 0.5 at 1.6 m do not touch a 1 m query.
    EXPECT_EQ(names(layerBit(8)), V{"Noise"});
    // "Noise" is at x = -1, so the centres are 2.6 - 1 = 1.6 m apart, just over the 1.5 m the two
    // radii cover.
    EXPECT_TRUE(world().overlapSphere({-2.6f, 0, 0}, 1.0f, layerBit(8)).empty());
    // A zero-radius sphere touches nothing and is not found.
    rt.find("Noise")->getComponent<SphereCollider>()->setRadius(0);
    // The new radius was set through its setter after the last step, and this query has to see it.
    EXPECT_EQ(names(layerBit(8)), V{});
}

TEST_F(Queries, StaticQueryWorldHoldsLevelGeometryButNoAgents) {
    StaticGeometry g;
    // The second vector holds half sizes: a half depth of 0.1 around z = 10 puts the near face at
    // 9.9, the value checked below.
    g.addBox({0, 1, 10}, {2, 1, 0.1f}, Quat::identity(), 0);
    world().addStaticGeometry(g);
    auto& wallProp = object("Prop", {0, 1, 6});
    box(wallProp, {1, 1, 1});
    auto& agent = object("Agent", {0, 1, 3}, 17);
    body(agent, true);
    agent.addComponent<CapsuleCollider>();
    auto& player = object("Player", {0, 0, 1.5f}, 16);
    player.addComponent<CharacterCapsule>();
    step();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 1, -2}, Vec3::forward(), hit, 100));
    EXPECT_EQ(hit.object, &player);
    // Along this ray stand the player at z = 1.5, the agent at 3, the prop at 6 and the wall at
    // 10. The static query passes the first two, since a character capsule and an object with a
    // body, even a kinematic one, are not part of the static world.
    ASSERT_TRUE(world().raycastStatic({0, 1, -2}, Vec3::forward(), hit, 100));
    EXPECT_EQ(hit.object, &wallProp) << "body-less solid colliders are static";
    // The capsule is a collider for overlaps too.
    auto near = world().overlapSphere({0, 1, 1}, 0.6f, layerBit(16));
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], player.getComponent<CharacterCapsule>());
    wallProp.setActive(false);
    ASSERT_TRUE(world().raycastStatic({0, 1, -2}, Vec3::forward(), hit, 100));
    // With the prop inactive the ray goes on to the wall, which is level geometry and so has no
    // collider to name.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_NEAR(hit.point.z, 9.9f, 1e-3f);
    // Masks apply to level geometry by triangle layer.
    EXPECT_FALSE(world().raycastStatic({0, 1, -2}, Vec3::forward(), hit, 100, layerBit(5)));
    world().clearStaticGeometry();
    // The wall was added on layer 0, which is why the mask for layer 5 missed it above. Once the
    // level geometry is cleared and with the prop still inactive, nothing static is left.
    EXPECT_FALSE(world().raycastStatic({0, 1, -2}, Vec3::forward(), hit, 100));
}

}  // namespace

namespace {

TEST_F(Queries, CollidersDestroyedInAnyOrderLeaveAndTheRestStayFindable) {
    constexpr int kCount = 12;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < kCount; ++i) {
        boxes.push_back(&object("Box " + std::to_string(i), {static_cast<float>(i) * 2, 0, 0}));
        // Boxes 1 m wide stand every 2 m, so a ray straight down at x = 2i can meet box i and no
        // neighbour. A wrong entry in the world's list then shows up as a wrong object or a false
        // miss.
        box(*boxes.back(), {1, 1, 1});
    }
    std::vector<bool> alive(kCount, true);
    // Every box is checked after each change, not just the one that changed, because closing gaps
    // may disturb entries that belong to the others.
    auto check = [&](const char* when) {
        for (int i = 0; i < kCount; ++i) {
            RaycastHit hit;
            const bool found = world().raycast({static_cast<float>(i) * 2, 5, 0}, Vec3::down(), hit, 10);
            EXPECT_EQ(found, alive[i]) << when << ", box " << i;
            if (found) {
                EXPECT_EQ(hit.object, boxes[i]) << when << ", box " << i;
            }
        }
    };
    step();
    check("all joined");
    // Scattered destroys: the world's list of colliders fills with gaps and is closed up midway.
    for (int i : {3, 7, 0, 11, 5, 9, 1}) {
        boxes[i]->destroy();
        alive[i] = false;
        step();
        check("after a destroy");
    }
    // Newcomers join after the gaps were closed; a disabled one leaves and comes back.
    for (int i : {3, 7}) {
        // The replacement stands in the old place and takes over the slot in the test's own array,
        // so the check expects the new object there and not the destroyed one.
        boxes[i] = &object("Again " + std::to_string(i), {static_cast<float>(i) * 2, 0, 0});
        box(*boxes[i], {1, 1, 1});
        alive[i] = true;
    }
    boxes[4]->getComponent<BoxCollider>()->setEnabled(false);
    alive[4] = false;
    step();
    check("after new joins");
    boxes[4]->getComponent<BoxCollider>()->setEnabled(true);
    alive[4] = true;
    step();
    check("after re-enabling");
    // By now 2, 3, 4, 6, 7, 8 and 10 are alive. Two of the destroyed ones are original boxes and 3
    // is a newcomer, so entries from before and after the closing are both removed.
    for (int i : {2, 3, 10}) {
        boxes[i]->destroy();
        alive[i] = false;
        step();
        check("after a destroy behind the closed gaps");
    }
}

}  // namespace
