#pragma once
// The physics service (Bullet): owns the collision world, steps it, delivers contacts and
// answers queries. Install one per runtime; colliders and bodies register themselves with it.
//
// Stepping (Service::simulatePhysics, after every component's onPhysicsStep): collider and body
// changes and object poses are copied into Bullet, the world advances one fixed step, dynamic
// bodies write their poses back to their objects.
//
// Contacts (Service::deliverContacts, right after): the touching pairs of the step are compared
// with those of the previous step, so only the final state of a step counts (a radius set to 0
// and back within one step raises nothing). Trigger pairs (either side a trigger; two triggers
// count) raise enter once, stay every step, leave when they stop touching (a sphere shrunk to 0
// included); solid pairs raise collision enter once. Both sides are told, with `other` the
// opposite collider, in a fixed order (pairs by the colliders' join order). A pair can touch only
// if its layers collide in the matrix (each part of a body by its own layer) and at least one side
// moves: has a rigid body (kinematic counts), is a character capsule or hangs under one. Solid
// pairs need a simulated (non-kinematic) body on one side; triggers do not touch level geometry.
// Level geometry raises collision enter on the body side only. Two parts of one body (or of one
// capsule's hierarchy) never touch each other.
// - A collider that is disabled, deactivated or destroyed leaves its open contacts silently: no
//   leave event, on either side. Enabled again while still touching, it raises enter again.
// - Hooks reach every component of the receiving objects, disabled components included (a
//   component can enable itself on a contact); components being removed are skipped.
//
// Queries see the world as of the last physics step or query sync: joins, removals and changes
// made through the setters are picked up at once, poses of moved objects at the first query of
// each frame, of each physics step and of the animation phase (after navigation moved its
// agents); call syncTransforms() after moving things if a query in the same phase must see them.
// - Rays: nearest or every hit within the length, by layer mask. Triggers are not hit unless
//   asked (TriggerHits::Collide). A ray starting inside a collider does not report it; level
//   geometry is hit from its outer side only. A zero length or zero direction hits nothing.
// - Sphere overlaps: every enabled collider (triggers included, zero-size ones excluded) that
//   intersects the sphere, in join order (the order in which colliders first joined the world;
//   for colliders made active in the same batch this is their creation order). Level geometry is
//   not a collider and is not listed.
// - The static query world holds level geometry and the solid colliders that have no body and
//   are not capsules; raycastStatic() queries only it (the cheap query for sight rays: no agents).
// Hits on level geometry carry a null collider and null objects.
//
// Layer collision matrix: a project setting (which layer pairs can touch); see defaults().
// Changes apply from the next physics step or query.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/ProjectSettings.h"
#include "platform/Service.h"
#include "platform/StaticGeometry.h"

namespace platform {

class Runtime;
class Collider;
class Rigidbody;
class CharacterCapsule;
class FixedJoint;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    // The object carrying the hit collider's rigid body, or the collider's own object.
    SceneObject* bodyObject = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

enum class TriggerHits : std::uint8_t { Ignore, Collide };

class LayerMatrix {
public:
    LayerMatrix();  // every pair collides
    bool collides(int a, int b) const;
    void set(int a, int b, bool collide);  // symmetric
    // The layers that collide with any of `layers`.
    LayerMask collidingWith(LayerMask layers) const;
    std::uint64_t version() const { return version_; }
    // Every pair collides except `pairs` (the project's separated layers, which the physics
    // service starts with). Names are looked up in `layers`; unknown names switch nothing off.
    static LayerMatrix separating(const LayerTable& layers, const std::vector<LayerPair>& pairs);

private:
    std::array<std::uint32_t, kLayerCount> rows_{};
    std::uint64_t version_ = 0;
};

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    LayerMatrix& layerMatrix();

    // Nearest hit along the ray within maxDistance (a zero length hits nothing). A ray starting
    // inside a collider does not report that collider.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                 LayerMask mask = kAllLayers, TriggerHits triggers = TriggerHits::Ignore) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                       LayerMask mask = kAllLayers, TriggerHits triggers = TriggerHits::Ignore) const;
    // The same against the static query world only (level geometry and solid colliders without
    // a body): the cheap query for sight rays. Triggers are never hit.
    bool raycastStatic(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                       LayerMask mask = kAllLayers) const;
    // Every enabled collider (triggers included) that intersects the sphere, in join order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers) const;
    // Copies moved objects' poses into the world now.
    void syncTransforms();

    // Static level geometry (not scene objects), in both the full and the static query world.
    // Each call adds to what is there; the triangles' layers decide what they collide with.
    void addStaticGeometry(const StaticGeometry& geometry);
    void addStaticBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layer = 0);
    void addStaticMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, int layer = 0);
    void clearStaticGeometry();

    // Service phases.
    void simulatePhysics(float fixedStep) override;
    void deliverContacts() override;
    void objectDestroyed(SceneObject& object) override;
    void objectActiveChanged(SceneObject& object) override;
    void beginFrame() override;
    void updateAnimation(float delta) override;

    // Called by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);   // disabled: leaves contacts silently
    void destroyCollider(Collider& c);  // frees the handle
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void destroyBody(Rigidbody& b);
    unsigned moveCapsule(CharacterCapsule& capsule, Vec3 displacement);
    void addJoint(FixedJoint& j);
    void removeJoint(FixedJoint& j);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
