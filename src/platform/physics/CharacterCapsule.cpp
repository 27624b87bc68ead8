#include "platform/physics/CharacterCapsule.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

void CharacterCapsule::onEnable() {
    Collider::onEnable();
    velocity_ = {};
}

void CharacterCapsule::onDisable() {
    Collider::onDisable();
    velocity_ = {};
}

Vec3 CharacterCapsule::velocity() const { return isActiveAndEnabled() ? velocity_ : Vec3{}; }

void CharacterCapsule::setHeight(float h) {
    height = std::max(h, 2 * radius);
    changed();
}

unsigned CharacterCapsule::move(Vec3 displacement) {
    auto* w = worldOf(*this);
    if (!w || !isActiveAndEnabled()) return kNone;
    return w->moveCapsule(*this, displacement);
}

namespace {

// What a capsule can run into: solid things of layers it collides with, other than itself and its
// own parts (no triggers, no zero-size colliders). Null when the object is none of those.
const Entry* solidFor(const ColliderData& self, LayerMask collides, const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self.object.get()) return nullptr;
    const Entry* e = entryOf(o);
    if (!e || !(collides & e->layers)) return nullptr;
    if (e->owner && e->owner == &self) return nullptr;
    if (e->kind == EntryKind::Collider && (e->collider->sig.trigger || e->collider->zero)) return nullptr;
    return e;
}

// Closest hit of a capsule sweep, skipping the capsule itself, its own parts, triggers, zero-size
// colliders, layers the matrix keeps apart and surfaces it is moving away from.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const ColliderData& self;
    LayerMask collides;
    btVector3 dir;
    // Level geometry whose top is below this height cannot be met (a sideways or upward sweep
    // never goes lower than where it starts): skipped before any narrow-phase work.
    btScalar skipBelow;
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;

    SweepCallback(const ColliderData& s, LayerMask c, btVector3 d, btScalar below)
        : self(s), collides(c), dir(d), skipBelow(below) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* e = solidFor(self, collides, proxy);
        if (!e) return false;
        if (e->kind == EntryKind::Static && dir.y() >= 0) {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            btVector3 mn, mx;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
            if (mx.y() < skipBelow) return false;
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // touching while moving away
        if (r.m_hitFraction < fraction) {
            fraction = r.m_hitFraction;
            normal = n;
            point = r.m_hitPointLocal;
            hit = true;
            m_closestHitFraction = r.m_hitFraction;
        }
        return r.m_hitFraction;
    }
};

// The same filter for a short probing ray.
struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
    const ColliderData& self;
    LayerMask collides;
    ProbeCallback(const ColliderData& s, LayerMask c, btVector3 from, btVector3 to)
        : ClosestRayResultCallback(from, to), self(s), collides(c) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return solidFor(self, collides, proxy) != nullptr; }
};

// The deepest penetration of the capsule into solid things it collides with.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const ColliderData& self;
    LayerMask collides;
    bool withLevelGeometry;
    float depth = 0.0f;
    btVector3 push{0, 0, 0};
    OverlapCallback(const ColliderData& s, LayerMask c, bool level) : self(s), collides(c), withLevelGeometry(level) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* e = solidFor(self, collides, proxy);
        return e && (withLevelGeometry || e->kind != EntryKind::Static);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < -depth) {
            depth = -d;
            // The normal points from the second object towards the first.
            push = w0->getCollisionObject() == self.object.get() ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

}  // namespace

unsigned BulletWorld::moveCapsule(CharacterCapsule& cap, Vec3 displacement) {
    BulletWorld& m = *this;
    auto* d = m.data(cap);
    if (!d || !d->active) return CharacterCapsule::kNone;
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z))
        return CharacterCapsule::kNone;  // a broken input must not carry the object off to NaN
    m.syncIfStale();
    m.syncCollider(*d);  // height or radius changed, or the object was moved
    // Left where its last move put it, unchanged: level geometry cannot have moved into it.
    const bool settled = d->settledPose == cap.object().poseVersion() && d->settledSig == d->sig;
    if (!d->object || !d->object->getBroadphaseHandle()) return CharacterCapsule::kNone;
    auto* shape = static_cast<const btConvexShape*>(d->shape.get());
    const LayerMask collides = m.matrix.collidingWith(layerBit(d->layer));
    const float skin = std::max(cap.skinWidth, 1e-3f);
    const float cosLimit = std::cos(std::clamp(cap.slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
    const bool wasGrounded = cap.grounded_;
    const float halfHeight = std::max(cap.height, 2 * cap.radius) * 0.5f;  // from centre to bottom

    struct Hit {
        bool hit;
        float distance;  // along the sweep, before backing off by the skin
        btVector3 normal;
        btVector3 point;
    };
    auto sweep = [&](const btVector3& from, const btVector3& motion) -> Hit {
        const float len = motion.length();
        if (len < 1e-7f) return {false, 0, {}, {}};
        // The capsule's lowest point at the start, less a little for rounding.
        const btScalar bottom = from.y() - halfHeight - 1e-4f;
        SweepCallback cb(*d, collides, motion / len, bottom);
        m.world->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), from + motion), cb, 0);
        if (!cb.hit) return {false, len, {}, {}};
        btVector3 n = cb.normal.length2() > 0 ? cb.normal.normalized() : btVector3(0, 1, 0);
        return {true, cb.fraction * len, n, cb.point};
    };
    const btVector3 start = bt(cap.object().position() + cap.center);
    // A steep normal from the rim of a walkable top (a step's edge) is ground: probe just inside
    // the rim for the surface there.
    float startBottom = 0.0f;  // set once the capsule is out of any overlap
    auto walkableRim = [&](const Hit& h) {
        if (h.point.y() - startBottom > cap.stepOffset + skin) return false;  // too high to step on
        btVector3 in(-h.normal.x(), 0, -h.normal.z());
        if (in.length2() < 1e-8f) return false;
        in.normalize();
        const btVector3 from = h.point + in * 0.02f + btVector3(0, 0.05f, 0);
        const btVector3 to = from - btVector3(0, 0.1f, 0);
        ProbeCallback cb(*d, collides, from, to);
        m.world->rayTest(from, to, cb);
        return cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= cosLimit;
    };

    btVector3 p = start;
    // Pushed out of whatever it was left inside (grown taller, teleported into a wall).
    for (int i = 0; i < 4; ++i) {
        d->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
        OverlapCallback cb(*d, collides, !settled || i > 0);
        m.world->contactTest(d->object.get(), cb);
        if (cb.depth < 1e-3f || cb.push.length2() < 1e-8f) break;
        p += cb.push.normalized() * (cb.depth + skin * 0.5f);
    }
    startBottom = static_cast<float>(p.y()) - halfHeight;
    unsigned flags = CharacterCapsule::kNone;

    // Collide and slide: move until something is hit, keep the skin off it, slide along it.
    // Returns whether anything was in the way.
    auto slide = [&](btVector3 motion, bool horizontal) {
        bool blocked = false;
        for (int i = 0; i < 4 && motion.length2() > 1e-12f; ++i) {
            const float len = motion.length();
            const btVector3 dir = motion / len;
            Hit h = sweep(p, motion);
            if (!h.hit) {
                p += motion;
                return blocked;
            }
            blocked = true;
            const float travel = std::max(0.0f, h.distance - skin);
            p += dir * travel;
            btVector3 n = h.normal;
            if (n.y() >= cosLimit)
                flags |= horizontal ? 0u : unsigned(CharacterCapsule::kBelow);
            else if (n.y() < -0.5f)
                flags |= CharacterCapsule::kAbove;
            else
                flags |= CharacterCapsule::kSides;
            btVector3 rest = dir * (len - travel);
            if (horizontal && n.y() < cosLimit) {  // a wall or a slope too steep: no climbing
                n.setY(0);
                if (n.length2() < 1e-8f) return blocked;
                n.normalize();
            }
            rest -= n * rest.dot(n);
            if (horizontal) rest.setY(std::max<btScalar>(rest.y(), 0));
            motion = rest;
        }
        return blocked;
    };

    const btVector3 horizontal(displacement.x, 0, displacement.z);
    float stepUp = 0;
    if (horizontal.length2() > 1e-12f) {
        // Most moves meet nothing: move at the current height first, and only when something is
        // in the way (a wall, a step, the foot of a slope) go back and step up first, so steps
        // are climbed and slopes walked at full horizontal speed.
        const btVector3 before = p;
        const unsigned flagsBefore = flags;
        if (slide(horizontal, true) && cap.stepOffset > 0 && wasGrounded) {
            p = before;
            flags = flagsBefore;
            Hit h = sweep(p, btVector3(0, cap.stepOffset, 0));
            stepUp = h.hit ? std::max(0.0f, h.distance - skin) : cap.stepOffset;
            p.setY(p.y() + stepUp);
            slide(horizontal, true);
        }
    }

    bool grounded = false;
    const float down = stepUp - displacement.y;  // net distance to go down (negative: up)
    if (down > 0 || (wasGrounded && displacement.y <= 0)) {
        const float snap = wasGrounded && displacement.y <= 0 ? cap.stepOffset : 0.0f;
        const float need = std::max(down, 0.0f);
        const float probe = need + snap + 2 * skin;
        Hit h = sweep(p, btVector3(0, -probe, 0));
        const float gap = h.hit ? std::max(0.0f, h.distance - skin) : probe;
        if (!h.hit || gap > need + snap + 1e-3f) {
            p.setY(p.y() - need);  // nothing within reach (a jump, a fall in mid-air)
        } else {
            if (h.normal.y() >= cosLimit || (h.normal.y() > 0 && walkableRim(h))) {
                // Standing on it: land (or snap down onto it when walking off a step or down a slope).
                p.setY(p.y() - std::min(gap, need + snap));
                grounded = true;
                flags |= CharacterCapsule::kBelow;
            } else {
                // Too steep to stand on: slide down along it.
                const float moved = std::min(gap, need);
                p.setY(p.y() - moved);
                if (need - moved > 1e-6f) slide(btVector3(0, -(need - moved), 0), false);
                flags |= CharacterCapsule::kSides;
            }
        }
    } else if (down < 0) {
        slide(btVector3(0, -down, 0), false);
    }
    if (flags & CharacterCapsule::kBelow) grounded = true;

    const Vec3 moved = vec(p - start);
    cap.grounded_ = grounded;
    cap.flags_ = flags;
    const float dt = m.runtime.time().delta();
    cap.velocity_ = dt > 0 ? moved / dt : Vec3{};
    cap.object().setPosition(cap.object().position() + moved);
    d->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
    m.world->updateSingleAabb(d->object.get());
    d->poseSeen = cap.object().poseVersion();
    d->settledPose = d->poseSeen;
    d->settledSig = d->sig;
    return flags;
}

}  // namespace platform
