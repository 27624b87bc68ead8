/*
 * Connects the collider, body and joint components to the physics world and answers questions
 * about their shape and motion. Enabling, disabling and destroying a component is passed on to the
 * world, which is looked up on each call, so without one these calls do nothing. Collider setters
 * store the new value and only mark the world as changed, while body setters for velocity, force
 * and torque first bring the Bullet body up to date and then act on it directly. Bounds are
 * computed from the component fields and the object's transform, so they need no built shape.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

BulletWorld* physics_detail::worldOf(const Component& c) {
    auto* w = c.runtime().findService<PhysicsWorld>();
    return w ? &Access::of(*w) : nullptr;
}

// ---- Collider -------------------------------------------------------------------------------

void Collider::onEnable() {
    if (auto* w = worldOf(*this)) w->addCollider(*this);
}
void Collider::onDisable() {
    if (auto* w = worldOf(*this)) w->removeCollider(*this);
}
void Collider::onDestroy() {
    if (auto* w = worldOf(*this)) w->destroyCollider(*this);
}

// Only raises a flag, so several setters in a row cost one update. A collider the world holds no
// data for has nothing to refresh.
void Collider::changed() {
    if (dataOf(*this))
        if (auto* w = worldOf(*this)) w->structuralDirty = true;
}
void Collider::setTrigger(bool t) {
    isTrigger = t;
    changed();
}
void SphereCollider::setRadius(float r) {
    radius = r;
    changed();
}
void BoxCollider::setSize(Vec3 s) {
    size = s;
    changed();
}

// The new arrays are in place before the old shape is unbuilt, so whatever is built afterwards
// reads the new mesh.
void MeshCollider::setMesh(std::vector<Vec3> v, std::vector<int> i) {
    vertices = std::move(v);
    indices = std::move(i);
    if (auto* d = dataOf(*this))
        if (auto* w = worldOf(*this)) w->unbuild(*d);
    changed();
}

// Uses the world's own answer while the collider is active and built, and otherwise walks up the
// parents. On a parent carrying both a body and a capsule the body wins, because it is tested
// first.
Rigidbody* Collider::attachedRigidbody() const {
    if (auto* d = dataOf(*this); d && d->active && d->built) return d->attached;
    if (dynamic_cast<const CharacterCapsule*>(this)) return nullptr;
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
        if (o != &object() && o->getComponent<CharacterCapsule>()) return nullptr;
    }
    return nullptr;
}

namespace {

// Local half extents of the collider's shape before rotation (scale applied).
Vec3 localHalfExtents(const Collider& c, Vec3 sc) {
    // A mirrored object has negative scale, which must not give negative extents.
    const Vec3 scale{std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    if (auto* cap = dynamic_cast<const CharacterCapsule*>(&c)) {
        // A capsule shorter than its two round ends counts as a sphere, and scale is ignored.
        float h = std::max(cap->height, 2 * cap->radius) * 0.5f;
        return {cap->radius, h, cap->radius};
    }
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        float r = s->radius * std::max({scale.x, scale.y, scale.z});
        return {r, r, r};
    }
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return platform::scale(b->size * 0.5f, scale);
    if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
        const int dir = std::clamp(k->direction, 0, 2);
        const float s[3] = {scale.x, scale.y, scale.z};
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != dir) across = std::max(across, s[i]);
        float r = k->radius * across;
        // The radius takes the larger scale across the axis, the height the scale along it. With
        // radius 0.5, height 2, direction 1 and scale (2, 1, 1), r is 1 and half is max(1, 1) = 1,
        // so the shape is a sphere.
        float half = std::max(k->height * s[dir] * 0.5f, r);
        Vec3 e{r, r, r};
        (dir == 0 ? e.x : dir == 1 ? e.y : e.z) = half;
        return e;
    }
    return {};
}

// World-space corners of the bounds of a mesh collider's vertices.
void meshBounds(const MeshCollider& m, Vec3& lo, Vec3& hi) {
    // Starts inverted so that the first vertex sets both corners. Callers must rule out an empty
    // mesh, or the corners stay inverted.
    lo = {1e30f, 1e30f, 1e30f};
    hi = {-1e30f, -1e30f, -1e30f};
    for (Vec3 v : m.vertices) {
        Vec3 w = m.object().transformPoint(v);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
}

}  // namespace

Vec3 Collider::boundsCenter() const {
    // The capsule's centre is added unrotated and unscaled, as its moves do, while other colliders
    // carry theirs through the full transform.
    if (auto* cap = dynamic_cast<const CharacterCapsule*>(this)) return object().position() + cap->center;
    if (auto* m = dynamic_cast<const MeshCollider*>(this); m && !m->vertices.empty()) {
        Vec3 lo, hi;
        meshBounds(*m, lo, hi);
        return (lo + hi) * 0.5f;
    }
    return object().transformPoint(center);
}

Vec3 Collider::boundsExtents() const {
    if (auto* m = dynamic_cast<const MeshCollider*>(this)) {
        if (m->vertices.empty()) return {};
        Vec3 lo, hi;
        meshBounds(*m, lo, hi);
        return (hi - lo) * 0.5f;
    }
    const bool upright = dynamic_cast<const CharacterCapsule*>(this) != nullptr;
    const Vec3 h = localHalfExtents(*this, upright ? Vec3::one() : object().lossyScale());
    if (upright) return h;
    // The rotated box's axis-aligned extents.
    const Quat q = object().rotation();
    // Summing the absolute parts of the three rotated half axes gives the enclosing box. Half
    // extents (1, 2, 0.5) turned 90 degrees about z become (2, 1, 0.5).
    const Vec3 ax = q * Vec3{h.x, 0, 0}, ay = q * Vec3{0, h.y, 0}, az = q * Vec3{0, 0, h.z};
    return {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
}

// ---- Rigidbody ------------------------------------------------------------------------------

namespace {

// The body's Bullet object, built now if it is new or changed; null when not in a world.
btRigidBody* liveBody(Rigidbody& rb) {
    auto* b = dataOf(rb);
    if (!b || !b->active) return nullptr;
    if (b->dirty || !b->inWorld) {
        if (auto* w = worldOf(rb)) w->sync();
    }
    // Checked again because the sync may still have left the body out of the world.
    return b->inWorld ? b->body.get() : nullptr;
}

bool dynamicBody(Rigidbody& rb) { return !rb.isKinematic && liveBody(rb) != nullptr; }

}  // namespace

void Rigidbody::onEnable() {
    if (auto* w = worldOf(*this)) w->addBody(*this);
}
void Rigidbody::onDisable() {
    if (auto* w = worldOf(*this)) w->removeBody(*this);
}
void Rigidbody::onDestroy() {
    if (auto* w = worldOf(*this)) w->destroyBody(*this);
}

// Reads without syncing, so a body not yet in the world gives zero, whereas the setter builds it
// first.
Vec3 Rigidbody::velocity() const {
    auto* b = dataOf(*this);
    if (!b || !b->inWorld || isKinematic) return {};
    return vec(b->body->getLinearVelocity());
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!dynamicBody(*this)) return;
    btRigidBody* body = liveBody(*this);
    body->setLinearVelocity(bt(v));
    // Bullet does not move a sleeping body, so it is woken for the new velocity to show.
    body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    auto* b = dataOf(*this);
    if (!b || !b->inWorld || isKinematic) return {};
    return vec(b->body->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!dynamicBody(*this)) return;
    liveBody(*this)->setAngularVelocity(bt(w));
}

void Rigidbody::setKinematic(bool k) { isKinematic = k; }
void Rigidbody::setCollisionDetection(CollisionDetection mode) { collisionDetection = mode; }

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    if (!dynamicBody(*this)) return;
    btRigidBody* body = liveBody(*this);
    // Recovers the mass from its inverse; a body with inverse mass 0 gets 0 and no division by
    // zero.
    const float m = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(bt(f)); break;
        // Bullet divides forces by mass, so multiplying first cancels it: acceleration 3 on mass 2
        // applies force 6.
        case ForceMode::Acceleration: body->applyCentralForce(bt(f * m)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(bt(f)); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + bt(f)); break;
    }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!dynamicBody(*this)) return;
    btRigidBody* body = liveBody(*this);
    const btVector3 bt3 = bt(t);
    // The world-space inertia plays the part that mass plays in addForce, making Acceleration
    // independent of the body's shape and mass.
    const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: body->applyTorque(bt3); break;
        case ForceMode::Acceleration: body->applyTorque(inertia * bt3); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(bt3); break;
        case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + bt3); break;
    }
}

// Turns the torque from the object's axes into world axes, which addTorque expects.
void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) { addTorque(object().rotation() * t, mode); }

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (!dynamicBody(*this)) return;
    // Lowering the origin tilts the push upwards, and the distance for range and falloff is
    // measured from there too.
    const Vec3 origin = center - Vec3::up() * upwardsModifier;
    Vec3 d = position() - origin;
    const float dist = d.length();
    if (radius > 0 && dist > radius) return;
    // With force 10, radius 4 and distance 1 the falloff is 0.75 and the push 7.5. A radius of 0
    // or less means full force at every distance.
    const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // A body right at the origin has no direction away from it, so it goes straight up.
    const Vec3 dir = dist > 1e-6f ? d / dist : Vec3::up();
    addForce(dir * (force * falloff), mode);
}

// The body's pose is written to its object after every step, and a pose set on the object wins.
Vec3 Rigidbody::position() const { return object().position(); }

void Rigidbody::setPosition(Vec3 p) { object().setPosition(p); }

// ---- FixedJoint -----------------------------------------------------------------------------

void FixedJoint::onEnable() {
    if (auto* w = worldOf(*this)) w->addJoint(*this);
}
void FixedJoint::onDisable() {
    if (auto* w = worldOf(*this)) w->removeJoint(*this);
}
void FixedJoint::onDestroy() {
    if (auto* w = worldOf(*this)) w->removeJoint(*this);
}

}  // namespace platform
