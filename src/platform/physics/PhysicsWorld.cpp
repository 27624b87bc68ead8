/*
 * Forwards the service's calls to the BulletWorld it owns, which holds gravity, the layer matrix
 * and a topology counter that goes up when an object is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<BulletWorld>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(bt(g));
    // Bullet's own setter passes the new gravity to active bodies only, so sleeping ones get it
    // here.
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->gravity) b->body->setGravity(bt(g));
}

LayerMatrix& PhysicsWorld::layerMatrix() { return impl_->matrix; }

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::objectDestroyed(SceneObject&) { ++impl_->topology; }

void PhysicsWorld::objectActiveChanged(SceneObject&) { impl_->topologyChanged(); }

}  // namespace platform
