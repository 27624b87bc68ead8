#pragma once
// Colliders and rigid bodies (components). The physics world (PhysicsWorld.h) owns the Bullet
// objects behind them; game code only sees these.
//
// - A collider follows its object's world pose and scale (a sphere takes the largest scale
//   component). A disabled collider, or one on an inactive object, takes part in no contact and
//   no query. A collider of zero size (a sphere of radius 0) stays in the world but touches
//   nothing, so shrinking a sphere to 0 ends its contacts with a leave.
// - Contacts are delivered to the collider's own object and to the object of the rigid body it
//   belongs to (nearest enabled Rigidbody up the parent chain). The search stops at an object
//   with a CharacterCapsule: a capsule's object does not receive its children's contacts.
// - isTrigger colliders raise enter/stay/leave; solid ones raise collision enter (once per
//   contact start, no stay or leave).
// - Size, centre, trigger flag and layer may change at any time; the world picks the changes up
//   at the next physics step or query, so only the final value within one step counts.
// - A body's solid colliders (on its object and on children without a body of their own) form
//   its shape; its triggers follow it as separate volumes. A mesh collider on a moving body is
//   used as its convex hull.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct Access;
}  // namespace physics_detail

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // local offset

    void setTrigger(bool t);
    // The rigid body this collider belongs to (on its object or a parent), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds half extents.
    Vec3 boundsExtents() const;
    Vec3 boundsCenter() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PLATFORM_TYPE(Collider) {
        FIELD(isTrigger);
        FIELD(center);
    }

protected:
    // Tells the world that a field was written, so the next query sees it (the setters call it;
    // plain field writes count from the next step).
    void changed();

private:
    friend struct physics_detail::Access;
    void* physicsHandle_ = nullptr;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void setRadius(float r);
    PLATFORM_TYPE(SphereCollider) {
        BASE(Collider);
        FIELD(radius);
    }
};

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::one();
    void setSize(Vec3 s);
    PLATFORM_TYPE(BoxCollider) {
        BASE(Collider);
        FIELD(size);
    }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    PLATFORM_TYPE(CapsuleCollider) {
        BASE(Collider);
        FIELD(radius);
        FIELD(height);
        FIELD(direction);
    }
};

// A triangle mesh (local space, outward winding as in StaticGeometry). The mesh is read when the
// collider joins the world and when setMesh replaces it; triangles with bad indices are dropped.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;  // local space
    std::vector<int> indices;    // triangles
    void setMesh(std::vector<Vec3> v, std::vector<int> i);
    PLATFORM_TYPE(MeshCollider) {
        BASE(Collider);
        FIELD(vertices);
        FIELD(indices);
    }
};

enum class ForceMode : std::uint8_t { Force, Impulse, VelocityChange, Acceleration };
enum class CollisionDetection : std::uint8_t { Discrete, Continuous };

// A body simulated by the world. Dynamic bodies write their pose back to their object after each
// physics step; kinematic ones follow their object. A disabled body is as if absent: its
// colliders become plain colliders. Forces accumulate until the next step; impulses and
// velocity changes apply at once. Velocities read zero for a kinematic body. Continuous
// collision detection (for fast bodies) works for a body whose shape is one convex collider
// centred on its object (a sphere, box or capsule with a zero `center`); bodies of several
// parts are stepped discretely. Drag slows the body by 1 / (1 + drag * step) each step.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void setKinematic(bool k);
    void setCollisionDetection(CollisionDetection mode);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Radial push away from `center` with linear falloff to 0 at `radius`; upwardsModifier lifts
    // the apparent centre.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    Vec3 position() const;
    void setPosition(Vec3 p);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PLATFORM_TYPE(Rigidbody) {
        FIELD(mass);
        FIELD(isKinematic);
        FIELD(useGravity);
        FIELD(drag);
        FIELD(angularDrag);
        FIELD(collisionDetection);
    }

private:
    friend struct physics_detail::Access;
    void* physicsHandle_ = nullptr;
};

// A joint that locks the object's body to `connectedBody` (all six motions locked, no give); with
// no connected body it pins the body where it is. Made when enabled, undone when disabled or
// destroyed.
class FixedJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    PLATFORM_TYPE(FixedJoint) { FIELD(connectedBody); }

private:
    friend struct physics_detail::Access;
    void* physicsHandle_ = nullptr;
};

// The solid contact passed to onCollisionEnter.
// Level geometry has no collider: then collider, object and rigidbody are null.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    SceneObject* object = nullptr;   // the other collider's object
    Rigidbody* rigidbody = nullptr;  // the other body, if any
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;  // this side's velocity minus the other's
};

}  // namespace platform

PLATFORM_ENUM_NAMES(platform::CollisionDetection, {"Discrete", 0}, {"Continuous", 1});
