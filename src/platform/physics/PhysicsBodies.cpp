// The body mirror: each rigid body's Bullet body (its parts' compound shape, mass, drag and
// continuous detection) and the fixed joints between bodies.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

void BulletWorld::rebuildBody(BodyData& b) {
    Rigidbody& rb = *b.rb;
    if (!b.body) {
        b.placeholder = std::make_unique<btSphereShape>(0.05f);
        b.body = std::make_unique<btRigidBody>(1.0f, nullptr, b.placeholder.get());
        b.body->setUserPointer(&b.entry);
    }
    // The constraints go first because they refer to this body; syncJoints makes them again once
    // the body is back in the world.
    if (b.inWorld) {
        removeJointsOf(b);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    const btTransform pose(bt(rb.object().rotation()), bt(rb.object().position()));
    const btTransform inv = pose.inverse();
    // Held until the function returns, since the Bullet body points at the old compound until
    // setCollisionShape below.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    b.compound = std::make_unique<btCompoundShape>();
    b.entry = Entry{};
    b.entry.kind = EntryKind::Body;
    b.entry.body = &b;
    b.entry.mover = true;
    b.entry.owner = &b;
    b.entry.seq = b.members.empty() ? 0 : b.members.front()->seq;
    for (ColliderData* m : b.members) {
        // Zero-size parts get a child too, so child i stays member i, as syncBody's updates by
        // index require; only their layers are left out.
        b.compound->addChildShape(inv * colliderPose(*m->collider), m->shape.get());
        if (!m->zero) b.entry.layers |= layerBit(m->layer);
    }
    // Gives a body without parts finite bounds and inertia. Its layers stay 0, so its collidesWith
    // is 0 as well.
    if (b.members.empty()) b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    b.entry.collidesWith = matrix.collidingWith(b.entry.layers);
    b.entry.dynamic = !rb.isKinematic;
    // One convex part at the body's origin is used as it is: Bullet's continuous detection only
    // sweeps convex shapes.
    b.single = false;
    if (b.members.size() == 1 && b.members[0]->shape->isConvex()) {
        const btTransform local = inv * colliderPose(*b.members[0]->collider);
        // The first limit is squared: 1e-10 allows an offset of 0.00001 units. The second is an
        // angle in radians.
        b.single = local.getOrigin().length2() < 1e-10f &&
                   local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f;
    }
    btCollisionShape* shape = b.single ? b.members[0]->shape.get() : static_cast<btCollisionShape*>(b.compound.get());
    b.body->setCollisionShape(shape);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);

    // These copies are what syncBody compares. The raw mass is kept, not the clamped one: a mass
    // of 0 stored as 0.0001 would differ, and rebuild, at every sync.
    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.ccd = rb.collisionDetection;
    if (b.kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a body of mass 0 as static, so that flag has to be cleared after
        // setMassProps.
        b.body->setCollisionFlags((b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                  ~btCollisionObject::CF_STATIC_OBJECT);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Bullet reads mass 0 as immovable, so a simulated body gets at least a tiny mass.
        const float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
        b.body->setCollisionFlags(b.body->getCollisionFlags() &
                                  ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    }
    b.body->updateInertiaTensor();
    // Drag slows by 1 / (1 + drag * step) per step; Bullet's damping d keeps (1 - d)^dt.
    const float dt = runtime.time().fixedStep();
    // With drag 1 and a step of 0.02, one step keeps 1 / 1.02 = 0.980; over the 50 steps of a
    // second that is 0.372, so d = 0.628. Zero, negative or NaN drag gives no damping.
    auto damping = [dt](float drag) {
        if (!(drag > 0)) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
    };
    b.body->setDamping(damping(b.drag), damping(b.angularDrag));
    if (b.ccd == CollisionDetection::Continuous) {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 ext = (mx - mn) * 0.5f;
        // Half extents of 0.5, 0.1 and 0.3 give 0.1: sweeping starts when a step moves the body
        // more than 0.05, with a sphere of radius 0.08 that fits inside the shape. The floor keeps
        // a flat shape from getting a threshold of 0, which would turn sweeping off.
        float smallest = std::max(0.005f, std::min({ext.x(), ext.y(), ext.z()}));
        b.body->setCcdMotionThreshold(smallest * 0.5f);
        b.body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        b.body->setCcdMotionThreshold(0);
        b.body->setCcdSweptSphereRadius(0);
    }
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.dirty = false;
    if (!roomFor(1)) return;
    world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Must follow addRigidBody, which can overwrite a body's gravity with the world's own.
    if (b.gravity) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(bt(gravity));
    } else {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    b.inWorld = true;
    b.dirty = false;
    // Nothing uses the departed parts' shapes any more: the body now has its new shape.
    b.retired.clear();
    b.poseWritten = rb.object().poseVersion();
    // Makes the next syncBody place the parts once more, whatever their pose versions add up to.
    b.membersPose = ~0ull;
}

// Brings the Bullet body in line with its component. A changed parameter or a dirty mark leads to
// a full rebuild, which also takes the pose; otherwise the body's pose is copied first and then
// its parts are placed relative to it.
void BulletWorld::syncBody(BodyData& b) {
    if (!b.active) return;
    Rigidbody& rb = *b.rb;
    if (b.mass != rb.mass || b.kinematic != rb.isKinematic || b.gravity != rb.useGravity || b.drag != rb.drag ||
        b.angularDrag != rb.angularDrag || b.ccd != rb.collisionDetection)
        b.dirty = true;
    if (b.dirty) {
        btVector3 v = b.body ? b.body->getLinearVelocity() : btVector3(0, 0, 0);
        btVector3 w = b.body ? b.body->getAngularVelocity() : btVector3(0, 0, 0);
        // Read before rebuildBody, which overwrites b.kinematic with the new mode. Velocity is
        // carried over only when the body is simulated both before and after.
        bool wasDynamic = b.body && !b.kinematic;
        rebuildBody(b);
        if (wasDynamic && !b.kinematic) {
            b.body->setLinearVelocity(v);
            b.body->setAngularVelocity(w);
        }
        return;
    }
    const std::uint64_t pose = rb.object().poseVersion();
    if (pose != b.poseWritten) {  // moved by the game (kinematic) or teleported (dynamic)
        const btTransform t(bt(rb.object().rotation()), bt(rb.object().position()));
        b.body->setWorldTransform(t);
        // Set along with the world transform so that Bullet does not take the jump as motion from
        // the old pose.
        b.body->setInterpolationWorldTransform(t);
        b.poseWritten = pose;
        // During a step the bounds are left to Bullet, which refreshes them itself.
        if (!stepping) world->updateSingleAabb(b.body.get());
    }
    // Parts that moved relative to the body (animated children) follow.
    const std::uint64_t mp = membersPoseOf(b);
    if (mp != b.membersPose) {
        b.membersPose = mp;
        if (b.single) {  // the part must still sit at the origin, or the body needs a compound
            const btTransform local = b.body->getWorldTransform().inverse() * colliderPose(*b.members[0]->collider);
            // This allows an offset of 0.0001 units, ten times what rebuildBody accepts, so
            // rounding alone does not force a rebuild.
            if (local.getOrigin().length2() > 1e-8f) {
                b.dirty = true;
                rebuildBody(b);
            }
            return;
        }
        const btTransform inv = b.body->getWorldTransform().inverse();
        for (int i = 0; i < static_cast<int>(b.members.size()); ++i)
            b.compound->updateChildTransform(i, inv * colliderPose(*b.members[i]->collider), false);
        // The loop passes false to put off the bounds, so they are computed once here and not once
        // per part.
        b.compound->recalculateLocalAabb();
        if (!stepping) world->updateSingleAabb(b.body.get());
    }
}

// Frees only the Bullet constraints; the JointData entries stay in the list, and their empty
// constraint is what syncJoints looks for. Each constraint leaves the world before it is freed, as
// the world holds a plain pointer to it.
void BulletWorld::removeJointsOf(BodyData& b) {
    for (auto& j : joints)
        if (j->constraint && (j->a == &b || j->b == &b)) {
            world->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
}

// Makes the constraints that are missing. A joint whose bodies are not yet in the world is passed
// over and tried again at the next call.
void BulletWorld::syncJoints() {
    for (auto& j : joints) {
        if (j->constraint) continue;
        Rigidbody* ra = j->joint->object().getComponent<Rigidbody>();
        BodyData* a = ra ? data(*ra) : nullptr;
        Rigidbody* rbB = j->joint->connectedBody.get();
        BodyData* b = rbB ? data(*rbB) : nullptr;
        if (!a || !a->active || !a->inWorld) continue;
        // A connected body that is not ready means waiting; only a joint with no connected body is
        // fixed to the world, through Bullet's shared fixed body.
        if (rbB && (!b || !b->active || !b->inWorld)) continue;
        btRigidBody& bodyA = *a->body;
        btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
        const btTransform frameA = btTransform::getIdentity();
        // A's pose as seen from B, so the joint holds the bodies as they stand now. Unrotated,
        // with A at x = 3 and B at x = 1, the offset is x = 2.
        const btTransform frameB = bodyB.getWorldTransform().inverse() * bodyA.getWorldTransform();
        j->constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
        j->a = a;
        j->b = b;
        // The true stops the two linked bodies from colliding with each other.
        world->addConstraint(j->constraint.get(), true);
    }
}
}  // namespace platform
