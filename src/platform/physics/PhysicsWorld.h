#pragma once
// The physics service (Bullet): owns the collision world, steps it, delivers contacts and
// answers queries. Install one per runtime; colliders and bodies register themselves with it.
//
// Stepping (Service::duringPhysicsStep, after every component's onPhysicsStep): collider and body
// changes and object poses are copied into Bullet, the world advances one fixed step, dynamic
// bodies write their poses back to their objects.
//
// Contacts (Service::endOfPhysicsStep, right after): the touching pairs of the step are compared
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
// Queries see every join, removal, setter change and pose change made before them (an object
// moved, turned, scaled or re-parented, by game code or by navigation, counts at once, also right
// after another query). Plain field writes (`radius = 0`, `center = ...`) count from the next
// physics step or the first query of the next frame, and at once for a collider whose object
// also moved.
// Cost: a query after moves looks at every collider's pose stamp once; one with nothing moved
// since the last looks at nothing. A step compares every collider's fields with a compact copy,
// and the objects' stamps only when some object moved or changed layer.
// - Rays: nearest or every hit within the length, by layer mask. Triggers are not hit unless
//   asked (TriggerHits::Collide). A ray starting inside a collider does not report it; level
//   geometry is hit from its outer side only. A zero length or zero direction hits nothing.
// - Sphere overlaps: every enabled collider (triggers included, zero-size ones excluded) that
//   intersects the sphere, in join order (the order in which colliders first joined the world;
//   for colliders made active in the same batch this is their creation order). Level geometry is
//   not a collider and is not listed.
// - The static query world holds level geometry and the solid colliders that have no body and
//   are not capsules; raycastStatic() queries only it (the cheap query for sight rays: no agents).
// Hits on level geometry carry a null collider and null objects, unless the piece has a stand-in
// (GeometryStandIn.h): then they carry the stand-in collider and its object, as for a collider.
// Stand-ins also make a piece take part in sphere overlaps (listed after every collider, in the
// order the pieces were added) and in trigger contacts with the triggers of simulated bodies;
// kinematic or body-less triggers still do not touch level geometry (the sensors of a crowd
// would otherwise report every wall they sweep).
//
// Layer collision matrix: a project setting (which layer pairs can touch); see LayerMatrix.h.
// Changes apply from the next physics step or query.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Service.h"
#include "platform/StaticGeometry.h"
#include "platform/physics/LayerMatrix.h"

namespace platform {

class Runtime;
class Collider;
class Rigidbody;
class CharacterCapsule;
class FixedJoint;
class GeometryStandIn;
class SceneObject;
namespace physics_detail {
struct BulletWorld;
struct Access;
}  // namespace physics_detail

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

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    LayerMatrix& layerMatrix();

    // Nearest hit along the ray within maxDistance (a zero length hits nothing). A ray starting
    // inside a collider does not report that collider.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
                 TriggerHits triggers = TriggerHits::Ignore) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                       LayerMask mask = kAllLayers, TriggerHits triggers = TriggerHits::Ignore) const;
    // The same against the static query world only (level geometry and solid colliders without
    // a body): the cheap query for sight rays. Triggers are never hit.
    bool raycastStatic(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                       LayerMask mask = kAllLayers) const;
    // Every enabled collider (triggers included) that intersects the sphere, in join order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers) const;
    // Copies every collider's and body's state into the world now (queries do this by themselves;
    // this also takes plain field writes made since the last step).
    void syncTransforms();

    // Static level geometry, in both the full and the static query world. Each call adds to what
    // is there; the triangles' layers decide what they collide with. standIns[i], when given and
    // not null, stands for geometry.pieces[i] (GeometryStandIn.h): such a piece is reported as
    // that collider and object by rays, overlaps and contacts.
    void addStaticGeometry(const StaticGeometry& geometry, const std::vector<GeometryStandIn*>& standIns = {});
    void addStaticBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layer = 0);
    void addStaticMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, int layer = 0);
    void clearStaticGeometry();

private:
    friend struct physics_detail::Access;

    void duringPhysicsStep(float fixedStep) override;
    void endOfPhysicsStep() override;
    void objectDestroyed(SceneObject& object) override;
    void objectActiveChanged(SceneObject& object) override;

    std::unique_ptr<physics_detail::BulletWorld> impl_;
};

}  // namespace platform
