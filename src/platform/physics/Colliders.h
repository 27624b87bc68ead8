#pragma once
// Colliders and rigid bodies (components). The physics world (PhysicsWorld.h) owns the Bullet
// objects behind them; game code only sees these.
//
// - A collider follows its object's world pose. A disabled collider, or one on an inactive
//   object, takes part in no contact and no query.
// - Contacts are delivered to the collider's own object and to the object of the rigid body it
//   belongs to (nearest Rigidbody up the parent chain). A character capsule's object does not
//   receive its children's trigger contacts.
// - isTrigger colliders raise enter/stay/leave; solid ones raise collision enter.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;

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

    // Internal: the world's handle.
    void* physicsHandle = nullptr;
    void markDirty();

    PLATFORM_TYPE(Collider) {
        FIELD(isTrigger);
        FIELD(center);
    }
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

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;  // local space
    std::vector<int> indices;    // triangles
    PLATFORM_TYPE(MeshCollider) {
        BASE(Collider);
        FIELD(vertices);
        FIELD(indices);
    }
};

enum class ForceMode : std::uint8_t { Force, Impulse, VelocityChange, Acceleration };
enum class CollisionDetection : std::uint8_t { Discrete, Continuous };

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

    void* physicsHandle = nullptr;

    PLATFORM_TYPE(Rigidbody) {
        FIELD(mass);
        FIELD(isKinematic);
        FIELD(useGravity);
        FIELD(drag);
        FIELD(angularDrag);
        FIELD(collisionDetection);
    }
};

// A joint that locks the object to `connectedBody` (all six motions locked).
class FixedJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void* physicsHandle = nullptr;
    PLATFORM_TYPE(FixedJoint) { FIELD(connectedBody); }
};

// The solid contact passed to onCollisionEnter.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    SceneObject* object = nullptr;       // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other body, if any
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
};

}  // namespace platform
