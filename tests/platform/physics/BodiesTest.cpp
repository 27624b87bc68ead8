#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class Bodies : public PhysicsScene {};

TEST_F(Bodies, FastBodyNeedsContinuousDetectionNotToTunnelThroughAThinWall) {
    struct Case {
        CollisionDetection mode;
        bool stops;
    };
    for (Case c : {Case{CollisionDetection::Continuous, true}, Case{CollisionDetection::Discrete, false}}) {
        Runtime local(settings());
        local.service<PhysicsWorld>().setGravity({0, 0, 0});
        auto& wall = local.createObject("Wall");
        wall.setPosition({0, 0, 10});
        wall.addComponent<BoxCollider>().size = {4, 4, 0.05f};
        auto& bullet = local.createObject("Bullet");
        auto& s = bullet.addComponent<SphereCollider>();
        s.radius = 0.05f;
        auto& rb = bullet.addComponent<Rigidbody>();
        rb.mass = 0.05f;
        rb.collisionDetection = c.mode;
        rb.setVelocity({0, 0, 300});  // 6 m per step
        auto& log = bullet.addComponent<ContactLog>();
        for (int i = 0; i < 10; ++i) local.tick(0.02);
        if (c.stops) {
            EXPECT_LT(bullet.position().z, 10.0f) << "continuous";
            EXPECT_EQ(log.count("hit:Wall"), 1);
        } else {
            EXPECT_GT(bullet.position().z, 10.0f) << "discrete steps over the wall";
        }
    }
}

TEST_F(Bodies, ForcesImpulsesAndVelocityChangesActOnDynamicBodiesOnly) {
    world().setGravity({0, 0, 0});
    auto& a = object("A", {0, 0, 0});
    sphere(a, 0.5f, false);
    auto& ra = body(a, false, 2.0f);
    auto& k = object("K", {5, 0, 0});
    sphere(k, 0.5f, false);
    auto& rk = body(k, true);
    ra.addForce({0, 0, 1}, ForceMode::Impulse);  // 1 N s on 2 kg
    EXPECT_NEAR(ra.velocity().z, 0.5f, 1e-4f);
    ra.addForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(ra.velocity().x, 1.0f, 1e-4f);
    ra.addForce({0, 100, 0});  // a force acts over the step: 100 N * 0.02 s / 2 kg
    EXPECT_NEAR(ra.velocity().y, 0.0f, 1e-4f);
    step();
    EXPECT_NEAR(ra.velocity().y, 1.0f, 1e-3f);
    step();
    EXPECT_NEAR(ra.velocity().y, 1.0f, 1e-3f) << "forces do not carry over";
    EXPECT_NEAR(a.position().x, 0.04f, 1e-3f);
    rk.addForce({0, 0, 100}, ForceMode::Impulse);
    step();
    EXPECT_EQ(k.position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(rk.velocity(), Vec3::zero());
    ra.addRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(ra.angularVelocity().y, 1.0f, 1e-4f);
}

TEST_F(Bodies, ExplosionPushesAwayWithFalloffAndNotBeyondItsRadius) {
    world().setGravity({0, 0, 0});
    auto make = [&](const char* name, Vec3 pos) -> Rigidbody& {
        auto& o = object(name, pos);
        sphere(o, 0.2f, false);
        return body(o, false, 1.0f);
    };
    Rigidbody& nearBody = make("Near", {1, 0, 0});
    Rigidbody& farBody = make("Far", {0, 0, -3});
    Rigidbody& outside = make("Outside", {0, 6, 0});
    for (Rigidbody* rb : {&nearBody, &farBody, &outside})
        rb->addExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    EXPECT_NEAR(nearBody.velocity().x, 10 * (1 - 1.0f / 5), 1e-3f);
    EXPECT_NEAR(farBody.velocity().z, -10 * (1 - 3.0f / 5), 1e-3f);
    EXPECT_EQ(outside.velocity(), Vec3::zero());
}

TEST_F(Bodies, KinematicBodyFollowsItsObjectAndDynamicOneWritesBack) {
    floor();
    auto& door = object("Door", {0, 3, 0});
    box(door, {1, 2, 0.2f});
    auto& rd = body(door, true);
    auto& crate = object("Crate", {3, 2, 0});
    box(crate, {0.5f, 0.5f, 0.5f});
    body(crate, false);
    step(60);
    EXPECT_NEAR(crate.position().y, 0.25f, 0.03f) << "fell and rests on the floor";
    door.setPosition({0, 3, 4});
    step();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({-3, 3, 4}, Vec3::right(), hit, 10));
    EXPECT_EQ(hit.object, &door);
    // Switching to dynamic lets it fall; back to kinematic freezes it where it is.
    rd.setKinematic(false);
    step(5);
    EXPECT_LT(door.position().y, 3.0f - 0.01f);
    rd.setKinematic(true);
    const Vec3 frozen = door.position();
    step(5);
    EXPECT_EQ(door.position(), frozen);
}

TEST_F(Bodies, FixedJointHoldsAThrownItemToWhatItHit) {
    auto& anchor = object("Anchor", {0, 2, 0});
    sphere(anchor, 0.2f, false);
    body(anchor, true);
    auto& knife = object("Knife", {0, 2.5f, 0});
    box(knife, {0.05f, 0.3f, 0.05f});
    auto& rk = body(knife, false, 0.3f);
    step(5);
    EXPECT_LT(knife.position().y, 2.5f - 0.01f) << "free: it falls";
    knife.setPosition({0, 2.5f, 0});
    rk.setVelocity({});
    auto& joint = knife.addComponent<FixedJoint>();
    joint.connectedBody = anchor.getComponent<Rigidbody>();
    step(30);
    EXPECT_NEAR(knife.position().y, 2.5f, 0.02f) << "held";
    anchor.setPosition({1, 2, 0});
    step(30);
    EXPECT_NEAR(knife.position().x, 1.0f, 0.05f) << "follows the body it is fixed to";
    joint.destroy();
    step(10);
    EXPECT_LT(knife.position().y, 2.4f) << "released";
}

TEST_F(Bodies, ChildCollidersFormTheBodyAndTheirContactsReachIt) {
    floor();
    auto& root = object("Barricade", {0, 3, 0});
    body(root, false, 5.0f);
    auto& rootLog = root.addComponent<ContactLog>();
    auto& plank = object("Plank", {0.5f, 3, 0}, 0, &root);
    box(plank, {0.5f, 0.5f, 0.5f});
    auto& plank2 = object("Plank 2", {-0.5f, 3, 0}, 0, &root);
    box(plank2, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(plank.getComponent<BoxCollider>()->attachedRigidbody(), root.getComponent<Rigidbody>());
    step(80);
    EXPECT_NEAR(root.position().y, 0.25f, 0.03f);
    EXPECT_NEAR(plank.position().x, 0.5f, 0.02f) << "parts keep their place on the body";
    EXPECT_GE(rootLog.count("hit:level"), 1);
}

// A destroyed body lets go of its part and of the trigger riding on it at once, before any sync;
// the trigger's contacts then reach only its own object.
TEST_F(Bodies, DestroyedBodyLetsGoOfItsCollidersAtOnce) {
    auto& cart = object("Cart", {0, 0, 0});
    auto& rb = body(cart, true);
    auto& hull = box(cart, {1, 1, 1});
    auto& cartLog = cart.addComponent<ContactLog>();
    auto& sensorObject = object("Sensor", {0, 0, 0}, 12, &cart);
    auto& sensor = sphere(sensorObject, 2.0f, true);
    auto& sensorLog = sensorObject.addComponent<ContactLog>();
    auto& walker = object("Walker", {5, 0, 0});
    body(walker, true);
    sphere(walker, 0.5f, false);
    step();
    ASSERT_EQ(hull.attachedRigidbody(), &rb);
    ASSERT_EQ(sensor.attachedRigidbody(), &rb);
    rb.destroy();
    step();  // the body goes at the end of this frame
    EXPECT_EQ(hull.attachedRigidbody(), nullptr);
    EXPECT_EQ(sensor.attachedRigidbody(), nullptr);
    walker.setPosition({1.5f, 0, 0});
    step();
    EXPECT_EQ(sensorLog.count("enter:Walker"), 1);
    EXPECT_EQ(cartLog.count("enter:Walker"), 0) << "no body carries the sensor's contacts to the cart";
}

// Parts of a body that change size, leave or come back rebuild its shape without losing it.
TEST_F(Bodies, PartsThatChangeOrLeaveRebuildTheBody) {
    floor();
    auto& root = object("Ragdoll", {0, 4, 0});
    auto& rb = body(root, false, 2.0f);
    auto& a = object("A", {0, 4, 0}, 0, &root);
    auto& sa = sphere(a, 0.3f, false);
    auto& b = object("B", {0, 3.5f, 0}, 0, &root);
    auto& sb = sphere(b, 0.3f, false);
    auto& mesh = object("Mesh", {0, 4, 0}, 0, &root).addComponent<MeshCollider>();
    mesh.setMesh({{0, 0, 0}, {0.2f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.2f}}, {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2});
    for (int i = 0; i < 10; ++i) {
        sa.setRadius(0.3f + 0.02f * static_cast<float>(i));
        step();
    }
    sb.setEnabled(false);
    step(2);
    sb.setEnabled(true);
    step(2);
    sb.destroy();
    mesh.setMesh({}, {});
    step(100);
    // Resting on the sphere that is left, radius 0.48, centred on the body.
    EXPECT_NEAR(root.position().y, 0.48f, 0.04f);
    EXPECT_NEAR(rb.velocity().length(), 0.0f, 0.05f);
    EXPECT_EQ(sa.attachedRigidbody(), &rb);
}

TEST_F(Bodies, GravityAndDragFollowTheBodyAndTheWorld) {
    world().setGravity({0, -10, 0});
    struct Case {
        const char* name;
        bool gravity;
        float drag;
    };
    const Case cases[] = {{"Free", true, 0.0f}, {"Floating", false, 0.0f}, {"Draggy", true, 2.0f}};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        auto& o = object(cases[i].name, {static_cast<float>(i) * 3, 10, 0});
        sphere(o, 0.2f, false);
        auto& rb = body(o, false);
        rb.useGravity = cases[i].gravity;
        rb.drag = cases[i].drag;
        bodies.push_back(&rb);
    }
    step(50);  // one second
    EXPECT_NEAR(bodies[0]->velocity().y, -10.0f, 0.05f);
    EXPECT_NEAR(bodies[1]->velocity().y, 0.0f, 1e-4f);
    EXPECT_EQ(bodies[1]->object().position().y, 10.0f);
    // Drag 2 approaches its terminal speed g / drag = 5 m/s.
    EXPECT_LT(bodies[2]->velocity().y, -3.5f);
    EXPECT_GT(bodies[2]->velocity().y, -5.2f);
    world().setGravity({0, 0, 0});
    const float v = bodies[0]->velocity().y;
    step();
    EXPECT_NEAR(bodies[0]->velocity().y, v, 1e-4f) << "gravity changes reach existing bodies";
}

}  // namespace

// A body that comes or goes later takes the colliders below its object (which had joined the
// world as plain ones) as its own, or lets them go; so does a capsule put between them and a body.
TEST_F(Bodies, ABodyAddedOrRemovedLaterTakesOrReleasesTheCollidersBelowIt) {
    enum class Change { AddBody, AddBodyToParent, DisableBody, DestroyBody, DisableParentBody, AddCapsuleBetween };
    struct Case {
        Change change;
        bool trigger;     // the leaf's collider is a trigger (it rides the body) or solid (a part)
        bool bodyAtFirst; // on the leaf, or on the root for the parent cases
        bool plainAfter;  // the leaf's collider has no body after the change
    };
    const Case cases[] = {
        {Change::AddBody, false, false, false},           {Change::AddBody, true, false, false},
        {Change::AddBodyToParent, false, false, false},   {Change::AddBodyToParent, true, false, false},
        {Change::DisableBody, false, true, true},         {Change::DisableBody, true, true, true},
        {Change::DestroyBody, false, true, true},         {Change::DestroyBody, true, true, true},
        {Change::DisableParentBody, true, true, true},    {Change::AddCapsuleBetween, false, true, true},
        {Change::AddCapsuleBetween, true, true, true},
    };
    for (const Case& c : cases) {
        Runtime local(settings());
        auto& root = local.createObject("Root");
        auto& mid = local.createObject("Mid", &root);
        auto& leaf = local.createObject("Leaf", &mid);
        const bool onRoot = c.change == Change::DisableParentBody || c.change == Change::AddCapsuleBetween;
        Rigidbody* rb = c.bodyAtFirst ? &(onRoot ? root : leaf).addComponent<Rigidbody>() : nullptr;
        if (rb) rb->isKinematic = true;
        auto& part = leaf.addComponent<BoxCollider>();
        part.isTrigger = c.trigger;
        // Many plain colliders that stay as they are.
        for (int i = 0; i < 50; ++i) {
            auto& prop = local.createObject("Prop");
            prop.setPosition({static_cast<float>(i) * 3.0f + 10, 0, 0});
            prop.addComponent<BoxCollider>();
        }
        local.tick(local.time().fixedStep());
        RaycastHit hit;
        auto& w = local.service<PhysicsWorld>();
        const std::string label = std::to_string(static_cast<int>(c.change)) + (c.trigger ? " trigger" : " solid");
        ASSERT_EQ(part.attachedRigidbody() == nullptr, !c.bodyAtFirst) << label;
        // Solid colliders without a body are in the static world; those under a capsule move with it.
        const bool solid = !c.trigger;
        if (solid) {
            ASSERT_EQ(w.raycastStatic({0, 5, 0}, Vec3::down(), hit, 10), !c.bodyAtFirst) << label;
        }
        switch (c.change) {
            case Change::AddBody: leaf.addComponent<Rigidbody>().isKinematic = true; break;
            case Change::AddBodyToParent: root.addComponent<Rigidbody>().isKinematic = true; break;
            case Change::DisableBody:
            case Change::DisableParentBody: rb->setEnabled(false); break;
            case Change::DestroyBody: rb->destroy(); break;
            case Change::AddCapsuleBetween: mid.addComponent<CharacterCapsule>(); break;
        }
        local.tick(local.time().fixedStep());
        local.tick(local.time().fixedStep());
        EXPECT_EQ(part.attachedRigidbody() == nullptr, c.plainAfter) << label;
        if (solid) {
            const bool inStaticWorld = c.plainAfter && c.change != Change::AddCapsuleBetween;
            EXPECT_EQ(w.raycastStatic({0, 5, 0}, Vec3::down(), hit, 10), inStaticWorld) << label;
        }
        EXPECT_TRUE(w.raycast({0, 5, 0}, Vec3::down(), hit, 10, kAllLayers, TriggerHits::Collide))
            << "still a collider of the world: " << label;
    }
}

// A mesh replaced by one of the same size and the same first and last vertices is still taken.
TEST_F(Bodies, ANewMeshOfTheSameSizeReplacesTheOld) {
    auto& o = object("Ramp", {0, 0, 0});
    auto& mesh = o.addComponent<MeshCollider>();
    // One triangle flat on the ground; the new one has its middle vertex moved far away.
    mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}}, {0, 2, 1});
    step();
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({-0.5f, 5, -0.5f}, Vec3::down(), hit, 10));
    ASSERT_FALSE(world().raycast({10, 5, -0.5f}, Vec3::down(), hit, 10));
    mesh.setMesh({{-1, 0, -1}, {20, 0, -1}, {-1, 0, 1}}, {0, 2, 1});
    step();
    EXPECT_TRUE(world().raycast({10, 5, -0.5f}, Vec3::down(), hit, 10));
}
