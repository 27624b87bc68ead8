// Colliders, bodies and joints joining and leaving the world (called by their components).
#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

// A returning collider finds its record through its handle and keeps its slot and seq; only a
// first join appends one. The colliders, watches and objectWatches lists grow together, so one
// slot indexes all three. Nothing is built here: clearing taken makes the next scan list the slot.
void BulletWorld::addCollider(Collider& c) {
    auto* d = data(c);
    if (!d) {
        auto owned = std::make_unique<ColliderData>();
        d = owned.get();
        d->collider = &c;
        d->capsule = dynamic_cast<CharacterCapsule*>(&c);
        d->type = shapeTypeOf(c);
        d->seq = nextSeq++;
        Access::setHandle(c, d);
        d->slot = colliders.size();
        colliders.push_back(std::move(owned));
        watches.emplace_back();
        objectWatches.emplace_back();
    }
    d->active = true;
    d->built = false;
    watches[d->slot].collider = &c;
    watches[d->slot].fields.type = static_cast<std::uint8_t>(d->type);
    watches[d->slot].fields.taken = false;
    // This value stands for no search done yet, so applyCollider looks for a body above.
    d->attachedStamp = ~0ull;
    topologyChanged();
    if (d->capsule) reattachBelow(c.object());  // a capsule keeps the colliders below it from bodies above
}

void BulletWorld::removeCollider(Collider& c) {
    auto* d = data(c);
    if (!d || !d->active) return;
    detachCollider(*d);
    d->active = false;
    d->built = false;
    unwatch(d->slot);
    dropContactsOf(*d);
    topologyChanged();
    if (d->capsule) reattachBelow(c.object());
}

void BulletWorld::destroyCollider(Collider& c) {
    auto* d = data(c);
    if (!d) return;
    removeCollider(c);
    // The body's riders list must drop this record before it is freed below.
    setAttached(*d, nullptr);
    Access::setHandle(c, nullptr);
    // The slot is emptied now and the list closed up later: a scene of many props tears down in
    // linear time, and the others keep their order.
    unwatch(d->slot);
    colliders[d->slot].reset();
    // Closing up waits until over half the slots are empty: with 5 slots the third removal does it
    // (3 * 2 > 5). Records move down in order with their watches and learn their new slot.
    if (++emptySlots * 2 > colliders.size()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            if (!colliders[i]) continue;
            colliders[kept] = std::move(colliders[i]);
            watches[kept] = watches[i];
            objectWatches[kept] = objectWatches[i];
            colliders[kept]->slot = kept;
            ++kept;
        }
        colliders.resize(kept);
        watches.resize(kept);
        objectWatches.resize(kept);
        emptySlots = 0;
    }
}

void BulletWorld::addBody(Rigidbody& rb) {
    auto* b = data(rb);
    if (!b) {
        auto owned = std::make_unique<BodyData>();
        b = owned.get();
        b->rb = &rb;
        Access::setHandle(rb, b);
        bodies.push_back(std::move(owned));
    }
    b->active = true;
    b->dirty = true;
    topologyChanged();
    reattachBelow(rb.object());
}

void BulletWorld::removeBody(Rigidbody& rb) {
    auto* b = data(rb);
    if (!b || !b->active) return;
    // Bullet constraints refer to the body, so they go before it leaves the world.
    removeJointsOf(*b);
    if (b->inWorld) world->removeRigidBody(b->body.get());
    b->inWorld = false;
    b->active = false;
    // Its parts become plain colliders at the next sync.
    for (ColliderData* m : b->members) {
        m->owner = nullptr;
        unbuild(*m);
    }
    b->members.clear();
    // Triggers ride a body without being members, so the riders are told separately to search
    // again.
    for (ColliderData* d : b->riders) reattach(*d);
    topologyChanged();
}

void BulletWorld::destroyBody(Rigidbody& rb) {
    auto* b = data(rb);
    if (!b) return;
    removeBody(rb);
    // The riders still point at rb, and setAttached would follow that pointer later, so it is
    // cleared here.
    for (ColliderData* d : b->riders) {
        d->attached = nullptr;
        unbuild(*d);
    }
    b->riders.clear();
    Access::setHandle(rb, nullptr);
    std::erase_if(bodies, [&](const auto& p) { return p.get() == b; });
}

void BulletWorld::addJoint(FixedJoint& j) {
    if (dataOf(j)) return;
    auto owned = std::make_unique<JointData>();
    owned->joint = &j;
    Access::setHandle(j, owned.get());
    joints.push_back(std::move(owned));
    structuralDirty = true;
}

void BulletWorld::removeJoint(FixedJoint& j) {
    auto* jd = dataOf(j);
    if (!jd) return;
    // The constraint leaves the world before the record that owns it is freed; it is null if none
    // was built yet.
    if (jd->constraint) world->removeConstraint(jd->constraint.get());
    Access::setHandle(j, nullptr);
    std::erase_if(joints, [&](const auto& p) { return p.get() == jd; });
}

}  // namespace platform
