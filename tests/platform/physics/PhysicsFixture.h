#pragma once
// A runtime with only the physics service, and small builders for test scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Modules.h"

namespace physics_test {

using namespace platform;

// Writes every contact hook it receives as "enter:Other", "stay:Other", "leave:Other",
// "hit:Other" (level geometry is "hit:level").
struct ContactLog : Component {
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    void onTriggerEnter(Collider& o) override { events.push_back("enter:" + o.object().name()); }
    void onTriggerStay(Collider& o) override { events.push_back("stay:" + o.object().name()); }
    void onTriggerLeave(Collider& o) override { events.push_back("leave:" + o.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + (c.object ? c.object->name() : std::string("level")));
        collisions.push_back(c);
    }
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    void clear() {
        events.clear();
        collisions.clear();
    }
};

// A query at a point: a small overlap sphere, or a ray straight down onto it from 5 m above
// (every hit, or the static world's); the mask chooses the layers.
enum class Query { Overlap, Ray, RayAll, RayStatic };

inline bool finds(PhysicsWorld& world, Query q, Vec3 at, LayerMask mask = kAllLayers) {
    RaycastHit hit;
    const Vec3 above = at + Vec3{0, 5, 0};
    switch (q) {
        case Query::Overlap: return !world.overlapSphere(at, 0.1f, mask).empty();
        case Query::Ray: return world.raycast(above, Vec3::down(), hit, 10, mask);
        case Query::RayAll: return !world.raycastAll(above, Vec3::down(), 10, mask).empty();
        case Query::RayStatic: return world.raycastStatic(above, Vec3::down(), hit, 10, mask);
    }
    return false;
}

class PhysicsScene : public ::testing::Test {
protected:
    static RuntimeSettings settings() {
        RuntimeSettings s;
        s.installServices = &installPhysicsServices;
        return s;
    }
    Runtime rt{settings()};
    PhysicsWorld& world() { return rt.service<PhysicsWorld>(); }

    // One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.tick(rt.time().fixedStep());
    }
    SceneObject& object(const std::string& name, Vec3 pos, int layer = 0, SceneObject* parent = nullptr) {
        auto& o = rt.createObject(name, parent);
        o.setLayer(layer);
        o.setPosition(pos);
        return o;
    }
    SphereCollider& sphere(SceneObject& o, float radius, bool trigger) {
        auto& s = o.addComponent<SphereCollider>();
        s.radius = radius;
        s.isTrigger = trigger;
        return s;
    }
    BoxCollider& box(SceneObject& o, Vec3 size, bool trigger = false) {
        auto& b = o.addComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    Rigidbody& body(SceneObject& o, bool kinematic, float mass = 1.0f) {
        auto& b = o.addComponent<Rigidbody>();
        b.isKinematic = kinematic;
        b.mass = mass;
        return b;
    }
    // A floor of level geometry, top at y = 0.
    void floor(float half = 50.0f) { world().addStaticBox({0, -0.5f, 0}, {half, 0.5f, half}, Quat::identity()); }
};

}  // namespace physics_test
