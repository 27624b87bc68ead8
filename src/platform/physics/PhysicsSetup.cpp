// The Bullet worlds behind the physics service: the full world and the static query world, set up
// and torn down.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

namespace {

constexpr unsigned kMaxObjects = 1u << 17;  // Bullet objects the full world takes
// How far ahead of a moving object its broadphase bounds reach, in half extents: a crowd of large
// sensors, whose pairs the matrix turns off, re-tests its overlaps only every few metres. Larger
// bounds make that rarer but rays through the crowd visit more of them; 0.5 balances the two.
constexpr float kBoundsPrediction = 0.5f;

// Which pairs may touch: both layers collide, one side moves, not two parts of one owner.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* b = entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (!a->mover && !b->mover) return false;
        // Only pairs that can respond or raise something: a simulated body on one side, or a
        // trigger against anything but level geometry.
        if (!a->dynamic && !b->dynamic) {
            if (!a->trigger && !b->trigger) return false;
            // Level geometry meets only the triggers of simulated bodies, and only where it has
            // a stand-in to report.
            if (a->kind == EntryKind::Static && !(standInOf(a) && onSimulatedBody(b))) return false;
            if (b->kind == EntryKind::Static && !(standInOf(b) && onSimulatedBody(a))) return false;
        }
        if (!(a->collidesWith & b->layers) || !(b->collidesWith & a->layers)) return false;
        if (a->owner && a->owner == b->owner) return false;
        return true;
    }
};

}  // namespace

BulletWorld::BulletWorld(Runtime& r)
    : runtime(r), matrix(LayerMatrix::separating(r.layers(), r.project().separatedLayers)) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    // A bounding-volume tree: joining or leaving costs O(log n), so levels of many props load,
    // switch and tear down in linear time (sweep and prune pays O(n) for each).
    auto tree = std::make_unique<btDbvtBroadphase>();
    tree->setVelocityPrediction(kBoundsPrediction);
    broadphase = std::move(tree);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(bt(gravity));
    world->setForceUpdateAllAabbs(false);  // only active objects: movers
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    qconfig = std::make_unique<btDefaultCollisionConfiguration>();
    qdispatcher = std::make_unique<btCollisionDispatcher>(qconfig.get());
    // It is never stepped: no pairs are looked for or kept, so joins and removals cost only the tree.
    qpairs = std::make_unique<btNullPairCache>();
    qbroadphase = std::make_unique<btDbvtBroadphase>(qpairs.get());
    qbroadphase->m_deferedcollide = true;
    qworld = std::make_unique<btCollisionWorld>(qdispatcher.get(), qbroadphase.get(), qconfig.get());
}

BulletWorld::~BulletWorld() {
    for (auto& j : joints)
        if (j->constraint) world->removeConstraint(j->constraint.get());
    joints.clear();
    for (auto& d : colliders) {
        if (!d) continue;
        if (d->object && d->object->getBroadphaseHandle()) removeFromWorld(*d);
        if (d->staticCopy && d->staticCopy->getBroadphaseHandle()) qworld->removeCollisionObject(d->staticCopy.get());
        if (d->collider) Access::setHandle(*d->collider, nullptr);
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        if (b->rb) Access::setHandle(*b->rb, nullptr);
    }
    for (auto& s : statics) {
        world->removeCollisionObject(s->full.get());
        qworld->removeCollisionObject(s->query.get());
    }
    colliders.clear();
    bodies.clear();
    statics.clear();
}

bool BulletWorld::roomFor(int objects) {
    if (world->getNumCollisionObjects() + unlisted + objects < static_cast<int>(kMaxObjects) - 1) return true;
    if (!overflowLogged)
        runtime.log().error("Physics: the world is full; colliders beyond " + std::to_string(kMaxObjects) +
                            " objects are left out");
    overflowLogged = true;
    return false;
}
}  // namespace platform
