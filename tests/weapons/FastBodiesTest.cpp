// Fast bodies kept from tunnelling (DontGoThroughThings) and shell casings falling free
// (ShellCollision).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/StandardRuntime.h"
#include "weapons/DontGoThroughThings.h"
#include "weapons/ShellCollision.h"

using namespace platform;
using namespace Corvane;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// Records trigger contacts of its object.
class TriggerLog : public Component {
public:
    std::vector<std::string> entered;
    void onTriggerEnter(Collider& other) override { entered.push_back(other.object().name()); }
};

struct Shot {
    Ref<SceneObject> body;
    Ref<Rigidbody> rb;
    Ref<TriggerLog> contacts;
};

// A 0.1 m sphere at the origin flying along +z at 100 m/s (2 m per step), no gravity.
Shot fire(Runtime& rt, bool guarded, bool trigger) {
    rt.beginBatch();
    SceneObject& b = rt.createObject("Bullet");
    auto& rb = b.addComponent<Rigidbody>();
    rb.useGravity = false;
    auto& sphere = b.addComponent<SphereCollider>();
    sphere.radius = 0.1f;
    sphere.isTrigger = trigger;
    auto& log = b.addComponent<TriggerLog>();
    if (guarded) b.addComponent<DontGoThroughThings>();
    rt.endBatch();
    rt.tick(kStep);  // start
    rb.setVelocity({0, 0, 100});
    return {&b, &rb, &log};
}

TEST(DontGoThroughThings, AFastBodyIsStoppedInFrontOfAThinWallItWouldOtherwiseCross) {
    struct Case {
        const char* name;
        bool guarded;
        bool stopped;
    };
    const std::vector<Case> cases = {{"guarded", true, true}, {"unguarded: it tunnels", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt(testsupport::standardSettings());
        // A 0.2 m level wall whose near face is at z = 4.9: no step ends inside it.
        rt.service<PhysicsWorld>().addStaticBox({0, 0, 5.0f}, {2, 2, 0.1f}, {});
        Shot s = fire(rt, c.guarded, false);
        for (int i = 0; i < 10; ++i) rt.tick(kStep);
        const float z = s.body->position().z;
        if (c.stopped) {
            EXPECT_LT(z, 4.9f);
            EXPECT_GT(z, 4.0f);
        } else {
            EXPECT_GT(z, 5.1f);
        }
    }
}

TEST(DontGoThroughThings, ItsMeasuresComeFromTheSmallestHalfExtentOfItsCollider) {
    Runtime rt(testsupport::standardSettings());
    Shot s = fire(rt, true, false);
    auto* g = s.body->getComponent<DontGoThroughThings>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->minimumExtent, 0.1f);
    EXPECT_FLOAT_EQ(g->partialExtent, 0.09f);
    EXPECT_FLOAT_EQ(g->sqrMinimumExtent, 0.01f);
    EXPECT_EQ(g->layerMask.value, kAllLayers);
    EXPECT_EQ(g->myRigidbody.get(), s.rb.get());
}

TEST(DontGoThroughThings, ATriggerBulletPutBackInFrontOfAThinColliderTouchesIt) {
    struct Case {
        const char* name;
        bool guarded;
        int enters;
    };
    const std::vector<Case> cases = {{"guarded", true, 1}, {"unguarded", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt(testsupport::standardSettings());
        SceneObject& wall = rt.createObject("Wall");
        wall.setPosition({0, 0, 5.0f});
        wall.addComponent<BoxCollider>().size = {4, 4, 0.2f};
        Shot s = fire(rt, c.guarded, true);
        for (int i = 0; i < 10; ++i) rt.tick(kStep);
        EXPECT_EQ(static_cast<int>(s.contacts->entered.size()), c.enters);
    }
}

// A casing under a weapon object, held for 0.2 s, then falling on the floor or onto another
// casing resting on a post.
struct Casings {
    Runtime rt{testsupport::standardSettings()};
    Ref<SceneObject> weapon, casing;
    Ref<Rigidbody> body;

    explicit Casings(bool onAnotherCasing) {
        rt.service<PhysicsWorld>().addStaticBox({0, -0.5f, 0}, {5, 0.5f, 5}, {});
        rt.beginBatch();
        SceneObject& w = rt.createObject("Weapon");
        w.setPosition({0, 1.0f, 0});
        weapon = &w;
        SceneObject& c = rt.createObject("Casing", &w);
        auto& rb = c.addComponent<Rigidbody>();
        rb.isKinematic = true;
        c.addComponent<BoxCollider>().size = {0.05f, 0.05f, 0.05f};
        c.addComponent<ShellCollision>();
        casing = &c;
        body = &rb;
        if (onAnotherCasing) {
            SceneObject& other = rt.createObject("Resting casing");
            other.setPosition({0, 0.5f, 0});
            other.addComponent<BoxCollider>().size = {0.5f, 0.2f, 0.5f};
            other.addComponent<ShellCollision>();
        }
        rt.endBatch();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) rt.tick(kStep);
    }
};

TEST(ShellCollision, IsHeldForAFifthOfASecondThenFallsAndLeavesItsParentOnTouchingTheFloor) {
    Casings s(false);
    s.run(0.18);
    EXPECT_TRUE(s.body->isKinematic);
    EXPECT_EQ(s.casing->position().y, 1.0f);
    s.run(0.04);
    EXPECT_FALSE(s.body->isKinematic);
    s.run(0.2);
    EXPECT_EQ(s.casing->parent(), s.weapon.get());  // still falling
    s.run(1.0);
    EXPECT_EQ(s.casing->parent(), nullptr);
    EXPECT_LT(s.casing->position().y, 0.1f);  // where it lies, not back at the weapon
    // The weapon moving on no longer carries it.
    s.weapon->setPosition({3, 1, 0});
    s.run(0.1);
    EXPECT_LT(s.casing->position().x, 0.5f);
}

TEST(ShellCollision, TouchingAnotherCasingKeepsItsParent) {
    Casings s(true);
    s.run(1.0);
    EXPECT_FALSE(s.body->isKinematic);
    EXPECT_GT(s.casing->position().y, 0.55f);  // resting on the other casing
    EXPECT_EQ(s.casing->parent(), s.weapon.get());
}

}  // namespace
