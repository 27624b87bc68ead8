#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(bt(g));
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->gravity) b->body->setGravity(bt(g));
}

LayerMatrix& PhysicsWorld::layerMatrix() { return impl_->matrix; }

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::addCollider(Collider& c) {
    auto* d = impl_->data(c);
    if (!d) {
        auto owned = std::make_unique<ColliderData>();
        d = owned.get();
        d->collider = &c;
        d->capsule = dynamic_cast<CharacterCapsule*>(&c);
        d->type = shapeTypeOf(c);
        d->seq = impl_->nextSeq++;
        c.physicsHandle = d;
        impl_->colliders.push_back(std::move(owned));
    }
    d->active = true;
    d->built = false;
    d->attachedStamp = ~0ull;
    impl_->structuralDirty = true;
    ++impl_->topology;
}

void PhysicsWorld::removeCollider(Collider& c) {
    auto* d = impl_->data(c);
    if (!d || !d->active) return;
    impl_->detachCollider(*d);
    d->active = false;
    d->built = false;
    impl_->dropContactsOf(d);
    impl_->structuralDirty = true;
    ++impl_->topology;
}

void PhysicsWorld::destroyCollider(Collider& c) {
    auto* d = impl_->data(c);
    if (!d) return;
    removeCollider(c);
    c.physicsHandle = nullptr;
    std::erase_if(impl_->colliders, [&](const auto& p) { return p.get() == d; });
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    auto* b = impl_->data(rb);
    if (!b) {
        auto owned = std::make_unique<BodyData>();
        b = owned.get();
        b->rb = &rb;
        rb.physicsHandle = b;
        impl_->bodies.push_back(std::move(owned));
    }
    b->active = true;
    b->dirty = true;
    impl_->structuralDirty = true;
    ++impl_->topology;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    auto* b = impl_->data(rb);
    if (!b || !b->active) return;
    impl_->removeJointsOf(*b);
    if (b->inWorld) impl_->world->removeRigidBody(b->body.get());
    b->inWorld = false;
    b->active = false;
    // Its parts become plain colliders at the next sync.
    for (ColliderData* m : b->members) {
        m->owner = nullptr;
        m->built = false;
    }
    b->members.clear();
    impl_->structuralDirty = true;
    ++impl_->topology;
}

void PhysicsWorld::destroyBody(Rigidbody& rb) {
    auto* b = impl_->data(rb);
    if (!b) return;
    removeBody(rb);
    for (auto& d : impl_->colliders)
        if (d->attached == &rb) {
            d->attached = nullptr;
            d->built = false;
        }
    rb.physicsHandle = nullptr;
    std::erase_if(impl_->bodies, [&](const auto& p) { return p.get() == b; });
}

void PhysicsWorld::addJoint(FixedJoint& j) {
    if (j.physicsHandle) return;
    auto owned = std::make_unique<JointData>();
    owned->joint = &j;
    j.physicsHandle = owned.get();
    impl_->joints.push_back(std::move(owned));
    impl_->structuralDirty = true;
}

void PhysicsWorld::removeJoint(FixedJoint& j) {
    auto* jd = static_cast<JointData*>(j.physicsHandle);
    if (!jd) return;
    if (jd->constraint) impl_->world->removeConstraint(jd->constraint.get());
    j.physicsHandle = nullptr;
    std::erase_if(impl_->joints, [&](const auto& p) { return p.get() == jd; });
}

void PhysicsWorld::objectDestroyed(SceneObject&) { ++impl_->topology; }

void PhysicsWorld::objectActiveChanged(SceneObject&) {
    ++impl_->topology;
    impl_->structuralDirty = true;
}

void PhysicsWorld::beginFrame() {}

// Navigation moved its agents after the frame steps: queries from here on resync once.
void PhysicsWorld::updateAnimation(float) { impl_->syncStep = ~0ull; }
}  // namespace platform
