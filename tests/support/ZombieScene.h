#pragma once
// A small zombie scene: a 40 x 40 m floor (top at y = 0) with optional 3 m walls, baked into a
// navigation mesh, the "Zombie" animation controller (idle, the walk blend on "Vertical", two
// turn states with ZombieTurnOnSpot, "Vault") and zombies built as a level builds them: a root
// tagged by the brain, with a kinematic body, a capsule on the "Zombie" layer, an agent, an
// animator and the brain, whose fields a setup function fills before creation.
//
// Targets are plain objects with a trigger sphere (what sight and hearing look for).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/StaticGeometry.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/StandardRuntime.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/ZombieAnimationHooks.h"

namespace testsupport {

// Walk-blend root motion: 0 stands, 1 walks at 1 m/s, 2 runs at 2.5 m/s.
inline constexpr float kWalkSpeed = 1.0f;
inline constexpr float kChaseSpeed = 2.5f;

class ZombieScene {
public:
    platform::Runtime rt{standardSettings()};
    platform::StaticGeometry geometry;

    ZombieScene() {
        rt.log().setCapture(true);
        floor(-20, 20, -20, 20);
        addController();
    }

    // A slab whose top is at y = `top`.
    void floor(float minX, float maxX, float minZ, float maxZ, float top = 0.0f) {
        geometry.addBox({(minX + maxX) * 0.5f, top - 0.5f, (minZ + maxZ) * 0.5f},
                        {(maxX - minX) * 0.5f, 0.5f, (maxZ - minZ) * 0.5f}, platform::Quat::identity());
    }
    // A wall standing on the floor.
    void wall(float minX, float maxX, float minZ, float maxZ, float height = 3.0f) {
        geometry.addBox({(minX + maxX) * 0.5f, height * 0.5f, (minZ + maxZ) * 0.5f},
                        {(maxX - minX) * 0.5f, height * 0.5f, (maxZ - minZ) * 0.5f}, platform::Quat::identity());
    }
    // Hands the geometry to physics and bakes the navigation mesh (call before adding agents).
    bool bake() {
        rt.service<platform::PhysicsWorld>().addStaticGeometry(geometry);
        platform::NavMeshSettings s;
        s.agentRadius = 0.4f;
        s.cellSize = 0.2f;
        return rt.service<platform::NavigationWorld>().bake(geometry, s);
    }

    using Setup = std::function<void(Morvid::MorvidZombieStateManager&)>;
    Morvid::MorvidZombieStateManager& zombie(platform::Vec3 at, const Setup& setup = {}, float yawDegrees = 0.0f,
                                             bool withAgent = true) {
        using namespace platform;
        rt.beginBatch();
        SceneObject& o = rt.createObject("Zombie");
        o.setPosition(at);
        o.setRotation(Quat::euler(0, yawDegrees, 0));
        o.setLayer(rt.layers().number("Zombie"));
        o.addComponent<Rigidbody>().isKinematic = true;
        auto& body = o.addComponent<CapsuleCollider>();
        body.radius = 0.4f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        if (withAgent) o.addComponent<NavAgent>().radius = 0.4f;
        auto& anim = o.addComponent<Animator>();
        anim.controller = "Zombie";
        auto& brain = o.addComponent<Morvid::MorvidZombieStateManager>();
        brain.sightBehaviour.Angle = 120.0f;
        brain.sightBehaviour.targetMask =
            layerBit(0) | layerBit(rt.layers().number("AwarenessTrigger")) | layerBit(rt.layers().number("Food"));
        brain.sightBehaviour.obstacleMask = layerBit(0);
        brain.sightBehaviour.targetsToDetect = {{"Player", 2}, {"AwarenessTrigger", 1}, {"Food", 1}};
        brain.patrolBehaviour.PatrolAnimation = 1.0f;
        if (setup) setup(brain);
        rt.endBatch();
        return brain;
    }

    // A target object (tag, layer) with a trigger sphere of `radius`.
    platform::SceneObject& target(const std::string& name, const std::string& tag, platform::Vec3 at, int layer = 0,
                                  float radius = 0.3f) {
        platform::SceneObject& o = rt.createObject(name);
        o.setTag(tag);
        o.setLayer(layer);
        o.setPosition(at);
        auto& s = o.addComponent<platform::SphereCollider>();
        s.setRadius(radius);
        s.setTrigger(true);
        return o;
    }

    platform::OffMeshLink& link(platform::Vec3 a, platform::Vec3 b) {
        auto& o = rt.createObject("Link");
        auto& s = rt.createObject("Start", &o);
        auto& e = rt.createObject("End", &o);
        s.setPosition(a);
        e.setPosition(b);
        auto& l = o.addComponent<platform::OffMeshLink>();
        l.startTransform = &s;
        l.endTransform = &e;
        return l;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(kFrame);
    }
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            rt.tick(kFrame);
        }
        return done();
    }
    int logged(const std::string& line) { return rt.log().count(line); }

private:
    void addController() {
        using namespace platform;
        auto& hooks = rt.createObject("Animator Hooks/Zombie", &rt.levelTemplates());
        auto& turnHook = hooks.addComponent<Morvid::ZombieTurnOnSpot>();
        using P = AnimatorParameterType;
        AnimatorControllerData c;
        c.name = "Zombie";
        for (const char* b : {"LocomotionMirror", "ZombieIsTurning", "DisableMotion", "isAttacking", "AttackMirror",
                              "Climb", "Eating", "DeathMirror", "Vault"})
            c.parameters.push_back({b, P::Bool});
        for (const char* f : {"Vertical", "idleAnimation"}) c.parameters.push_back({f, P::Float});
        for (const char* i : {"ZombieTurn", "HitID", "DeathID"}) c.parameters.push_back({i, P::Int});
        for (const char* t : {"Attack", "HitReaction", "Death"}) c.parameters.push_back({t, P::Trigger});
        AnimatorState locomotion;
        locomotion.name = "Locomotion";
        locomotion.blendParameter = "Vertical";
        locomotion.motions = {{0, {0, 0, 0}, 0}, {1, {0, 0, kWalkSpeed}, 0}, {2, {0, 0, kChaseSpeed}, 0}};
        AnimatorState right;
        right.name = "Turn Right";
        right.clipLength = 0.5f;
        right.loop = false;
        right.hooks.push_back(Ref<StateHook>(&turnHook));
        AnimatorState left = right;
        left.name = "Turn Left";
        AnimatorState vault;
        vault.name = "Vault";
        c.states = {locomotion, right, left, vault};
        c.defaultState = "Locomotion";
        using M = AnimatorConditionMode;
        c.transitions = {
            {"Locomotion", "Turn Right", {{"ZombieTurn", M::Equals, 1}}},
            {"Locomotion", "Turn Left", {{"ZombieTurn", M::Equals, -1}}},
            {"Turn Right", "Locomotion", {}, true, 1.0f},
            {"Turn Left", "Locomotion", {}, true, 1.0f},
            {kAnyState, "Vault", {{"Vault", M::If}}},
            {"Vault", "Locomotion", {{"Vault", M::IfNot}}},
        };
        rt.service<Animation>().addController("Zombie", c);
    }
};

}  // namespace testsupport
