#pragma once
// The physics service (Bullet): owns the collision world, steps it, delivers contacts and
// answers queries. Install one per runtime; colliders and bodies register themselves with it.
//
// Contacts: evaluated in Service::deliverContacts, after every component's onPhysicsStep and the
// simulation, so only the final state of a step counts (a radius set to 0 and back within one
// step raises nothing). A collider that is disabled, deactivated or destroyed leaves its open
// contacts silently (no leave event).
// Layer collision matrix: a project setting (which layer pairs can touch); see defaults().
// Queries: rays ignore triggers unless asked; overlaps include triggers; results ordered as
// documented on each call.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Service.h"

namespace platform {

class Runtime;
class Collider;
class Rigidbody;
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
    void set(int a, int b, bool collide);
    static LayerMatrix defaults(const LayerTable& layers);

private:
    std::array<std::uint32_t, kLayerCount> rows_{};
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
    // The same against static geometry only (level geometry and colliders without bodies that
    // never move): the cheap query for sight rays.
    bool raycastStatic(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                       LayerMask mask = kAllLayers) const;
    // Every enabled collider (triggers included) that intersects the sphere, in collider
    // creation order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers) const;

    // Static level geometry (not scene objects): boxes and triangle meshes.
    void addStaticBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layer = 0);
    void addStaticMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, int layer = 0);

    // Service phases.
    void simulatePhysics(float fixedStep) override;
    void deliverContacts() override;
    void objectDestroyed(SceneObject& object) override;
    void objectActiveChanged(SceneObject& object) override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
