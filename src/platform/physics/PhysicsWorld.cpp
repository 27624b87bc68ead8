#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

namespace {

constexpr float kMinSize = 1e-4f;  // Bullet shapes never get a zero dimension
constexpr float kWorldExtent = 5000.0f;  // metres from the origin the broadphase covers
constexpr unsigned kMaxObjects = 1u << 17;  // Bullet objects the broadphase can hold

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
            if (a->kind == EntryKind::Static || b->kind == EntryKind::Static) return false;
        }
        if (!(a->collidesWith & b->layers) || !(b->collidesWith & a->layers)) return false;
        if (a->owner && a->owner == b->owner) return false;
        return true;
    }
};

}  // namespace

// ---- LayerMatrix ----------------------------------------------------------------------------

LayerMatrix::LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

bool LayerMatrix::collides(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
    ++version_;
}

LayerMask LayerMatrix::collidingWith(LayerMask layers) const {
    LayerMask m = 0;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers & (1u << i)) m |= rows_[i];
    return m;
}

LayerMatrix LayerMatrix::separating(const LayerTable& layers, const std::vector<LayerPair>& pairs) {
    LayerMatrix m;
    for (const auto& p : pairs) m.set(layers.number(p.a), layers.number(p.b), false);
    return m;
}

// ---- Impl -----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Runtime& r)
    : runtime(r), matrix(LayerMatrix::separating(r.layers(), r.project().separatedLayers)) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<bt32BitAxisSweep3>(btVector3(-kWorldExtent, -kWorldExtent, -kWorldExtent),
                                                     btVector3(kWorldExtent, kWorldExtent, kWorldExtent),
                                                     kMaxObjects);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(bt(gravity));
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    qconfig = std::make_unique<btDefaultCollisionConfiguration>();
    qdispatcher = std::make_unique<btCollisionDispatcher>(qconfig.get());
    qbroadphase = std::make_unique<btDbvtBroadphase>();
    qworld = std::make_unique<btCollisionWorld>(qdispatcher.get(), qbroadphase.get(), qconfig.get());
}

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j->constraint) world->removeConstraint(j->constraint.get());
    joints.clear();
    for (auto& d : colliders) {
        if (d->object && d->object->getBroadphaseHandle()) world->removeCollisionObject(d->object.get());
        if (d->staticCopy && d->staticCopy->getBroadphaseHandle()) qworld->removeCollisionObject(d->staticCopy.get());
        if (d->collider) d->collider->physicsHandle = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        if (b->rb) b->rb->physicsHandle = nullptr;
    }
    for (auto& s : statics) {
        world->removeCollisionObject(s->full.get());
        qworld->removeCollisionObject(s->query.get());
    }
    colliders.clear();
    bodies.clear();
    statics.clear();
}

bool PhysicsWorld::Impl::roomFor(int objects) {
    if (world->getNumCollisionObjects() + objects < static_cast<int>(kMaxObjects) - 1) return true;
    if (!overflowLogged) runtime.log().error("Physics: the world is full; colliders beyond " +
                                             std::to_string(kMaxObjects) + " objects are left out");
    overflowLogged = true;
    return false;
}

Rigidbody* PhysicsWorld::Impl::findAttached(Collider& c) const {
    if (dynamic_cast<CharacterCapsule*>(&c)) return nullptr;
    for (SceneObject* o = &c.object(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            if (comp->pendingRemoval()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                auto* bd = static_cast<BodyData*>(rb->physicsHandle);
                if (bd && bd->active) return rb;
            }
        }
        // A capsule owns the contacts below it: its children's parts have no body above it.
        if (o != &c.object() && o->getComponent<CharacterCapsule>()) return nullptr;
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::colliderPose(const Collider& c) const {
    const SceneObject& o = c.object();
    if (auto* cap = dynamic_cast<const CharacterCapsule*>(&c))  // always upright
        return btTransform(btQuaternion::getIdentity(), bt(o.position() + cap->center));
    return btTransform(bt(o.rotation()), bt(o.transformPoint(c.center)));
}

namespace {

int shapeTypeOf(const Collider& c) {
    if (dynamic_cast<const CharacterCapsule*>(&c)) return kCharacter;
    if (dynamic_cast<const SphereCollider*>(&c)) return kSphere;
    if (dynamic_cast<const BoxCollider*>(&c)) return kBox;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return kCapsule;
    if (dynamic_cast<const MeshCollider*>(&c)) return kMesh;
    return -1;
}

// Changes whenever one of the body's parts moved (the sum of their pose versions).
std::uint64_t membersPoseOf(const BodyData& b) {
    std::uint64_t mp = 0;
    for (ColliderData* m : b.members) mp += m->collider->object().poseVersion();
    return mp;
}

Signature signatureOf(const Collider& c, int type, const void* attached) {
    Signature s;
    s.type = type;
    s.trigger = c.isTrigger;
    s.layer = c.object().layer();
    s.attached = attached;
    const Vec3 sc = c.object().lossyScale();
    s.p[5] = sc.x;
    s.p[6] = sc.y;
    s.p[7] = sc.z;
    switch (type) {
        case kCharacter: {
            auto& cap = static_cast<const CharacterCapsule&>(c);
            s.trigger = false;
            s.p[0] = cap.radius;
            s.p[1] = cap.height;
            s.p[5] = s.p[6] = s.p[7] = 1;
            break;
        }
        case kSphere: s.p[0] = static_cast<const SphereCollider&>(c).radius; break;
        case kBox: {
            auto& bx = static_cast<const BoxCollider&>(c);
            s.p[0] = bx.size.x;
            s.p[1] = bx.size.y;
            s.p[2] = bx.size.z;
            break;
        }
        case kCapsule: {
            auto& cp = static_cast<const CapsuleCollider&>(c);
            s.p[0] = cp.radius;
            s.p[1] = cp.height;
            s.p[2] = static_cast<float>(cp.direction);
            break;
        }
        case kMesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            s.p[0] = static_cast<float>(m.vertices.size());
            s.p[1] = static_cast<float>(m.indices.size());
            // Cheap content fingerprint: the first and last vertex.
            if (!m.vertices.empty()) {
                s.p[2] = m.vertices.front().x + m.vertices.back().y;
                s.p[3] = m.vertices.front().z + m.vertices.back().x;
            }
            break;
        }
        default: break;
    }
    return s;
}

}  // namespace

void PhysicsWorld::Impl::detachCollider(ColliderData& d) {
    if (d.object && d.object->getBroadphaseHandle()) world->removeCollisionObject(d.object.get());
    if (d.staticCopy && d.staticCopy->getBroadphaseHandle()) qworld->removeCollisionObject(d.staticCopy.get());
    if (d.owner) {
        std::erase(d.owner->members, &d);
        d.owner->dirty = true;
        if (d.shape) d.owner->retired.push_back(std::move(d.shape));
        d.owner = nullptr;
        d.built = false;
    }
}

void PhysicsWorld::Impl::rebuildCollider(ColliderData& d, const Signature& s) {
    detachCollider(d);
    Collider& c = *d.collider;
    const Vec3 sc{std::fabs(s.p[5]), std::fabs(s.p[6]), std::fabs(s.p[7])};
    d.zero = false;
    std::unique_ptr<btCollisionShape> shape;
    bool dynamicMesh = false;
    switch (s.type) {
        case kSphere: {
            float r = sphereRadius(s);
            d.zero = !(r > 0);
            shape = std::make_unique<btSphereShape>(std::max(r, kMinSize));
            break;
        }
        case kBox: {
            Vec3 h{s.p[0] * sc.x * 0.5f, s.p[1] * sc.y * 0.5f, s.p[2] * sc.z * 0.5f};
            d.zero = !(h.x > 0 && h.y > 0 && h.z > 0);
            shape = std::make_unique<btBoxShape>(btVector3(std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)));
            break;
        }
        case kCapsule:
        case kCharacter: {
            const auto [dir, along, across] = capsuleAxis(s);
            float r = s.p[0] * across;
            float h = s.p[1] * along;
            d.zero = !(r > 0);
            r = std::max(r, kMinSize);
            float cyl = std::max(0.0f, h - 2 * r);
            if (dir == 0) shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (dir == 2) shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case kMesh: {
            auto& m = static_cast<MeshCollider&>(c);
            d.meshVertices.clear();
            d.meshIndices.clear();
            for (Vec3 v : m.vertices) {
                d.meshVertices.push_back(v.x * s.p[5]);
                d.meshVertices.push_back(v.y * s.p[6]);
                d.meshVertices.push_back(v.z * s.p[7]);
            }
            const int nv = static_cast<int>(m.vertices.size());
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                if (!validTriangle(&m.indices[i], nv)) continue;  // a bad index drops its triangle, not the mesh
                for (int k = 0; k < 3; ++k) d.meshIndices.push_back(m.indices[i + k]);
            }
            d.zero = d.meshIndices.empty();
            dynamicMesh = s.attached != nullptr;
            if (d.zero) {
                shape = std::make_unique<btSphereShape>(kMinSize);
            } else if (dynamicMesh) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (std::size_t i = 0; i < d.meshVertices.size(); i += 3)
                    hull->addPoint(btVector3(d.meshVertices[i], d.meshVertices[i + 1], d.meshVertices[i + 2]), false);
                hull->recalcLocalAabb();
                shape = std::move(hull);
            } else {
                d.meshArray = triangleArray(d.meshIndices, d.meshVertices);
                shape = std::make_unique<btBvhTriangleMeshShape>(d.meshArray.get(), true);
            }
            break;
        }
        default:
            shape = std::make_unique<btSphereShape>(kMinSize);
            d.zero = true;
    }
    shape->setUserPointer(&d);
    d.shape = std::move(shape);
    d.layer = s.layer;
    d.sig = s;
    d.built = true;
    d.attached = static_cast<Rigidbody*>(const_cast<void*>(s.attached));
    BodyData* body = d.attached ? data(*d.attached) : nullptr;

    d.entry = Entry{};
    d.entry.kind = EntryKind::Collider;
    d.entry.collider = &d;
    d.entry.layers = layerBit(d.layer);
    d.entry.collidesWith = matrix.collidingWith(d.entry.layers);
    d.entry.mover = body != nullptr || d.capsule != nullptr;
    d.entry.trigger = s.trigger;
    d.entry.owner = body ? static_cast<const void*>(body) : d.capsule ? static_cast<const void*>(&d) : nullptr;
    d.entry.seq = d.seq;
    // Colliders under a capsule move with it and share its owner, so the capsule never touches
    // its own parts.
    if (!body && !d.capsule)
        for (SceneObject* o = c.object().parent(); o; o = o->parent())
            if (auto* cap = o->getComponent<CharacterCapsule>()) {
                if (auto* cd = data(*cap)) d.entry.owner = cd;
                d.entry.mover = true;
                break;
            }

    if (body && !s.trigger) {  // a part of the body's compound shape
        d.owner = body;
        auto it = std::lower_bound(body->members.begin(), body->members.end(), &d,
                                   [](ColliderData* a, ColliderData* b) { return a->seq < b->seq; });
        body->members.insert(it, &d);
        body->dirty = true;
        d.poseSeen = c.object().poseVersion();
        return;
    }
    if (!d.object) d.object = std::make_unique<btCollisionObject>();
    d.object->setCollisionShape(d.shape.get());
    d.object->setUserPointer(&d.entry);
    int flags = 0;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= d.entry.mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    d.object->setCollisionFlags(flags);
    d.object->setActivationState(DISABLE_DEACTIVATION);
    d.object->setWorldTransform(colliderPose(c));
    if (!roomFor(1)) return;
    world->addCollisionObject(d.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!s.trigger && !d.entry.mover) {
        if (!d.staticCopy) d.staticCopy = std::make_unique<btCollisionObject>();
        d.staticCopy->setCollisionShape(d.shape.get());
        d.staticCopy->setUserPointer(&d.entry);
        d.staticCopy->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        d.staticCopy->setWorldTransform(colliderPose(c));
        qworld->addCollisionObject(d.staticCopy.get());
    }
    d.poseSeen = c.object().poseVersion();
}

void PhysicsWorld::Impl::syncCollider(ColliderData& d) {
    if (!d.active) return;
    Collider& c = *d.collider;
    const std::uint64_t pose = c.object().poseVersion();
    if (d.attachedStamp != topology || c.object().parent() != d.parentSeen) {
        d.attached = findAttached(c);
        d.attachedStamp = topology;
        d.parentSeen = c.object().parent();
    }
    Signature s = signatureOf(c, d.type, d.attached);
    if (!d.built || !(s == d.sig)) {
        // A sphere that only changed its radius keeps its Bullet object.
        bool radiusOnly = d.built && s.type == kSphere && d.object && d.object->getBroadphaseHandle();
        if (radiusOnly) {
            Signature t = s;
            t.p[0] = d.sig.p[0];
            radiusOnly = t == d.sig;
        }
        if (radiusOnly) {
            float r = sphereRadius(s);
            d.zero = !(r > 0);
            static_cast<btSphereShape*>(d.shape.get())->setUnscaledRadius(std::max(r, kMinSize));
            d.sig = s;
            if (!stepping) world->updateSingleAabb(d.object.get());
            if (d.staticCopy && d.staticCopy->getBroadphaseHandle()) qworld->updateSingleAabb(d.staticCopy.get());
        } else {
            rebuildCollider(d, s);
            return;
        }
    }
    if (pose != d.poseSeen) {
        d.poseSeen = pose;
        if (d.owner) return;  // the body places its parts
        btTransform t = colliderPose(c);
        if (d.object && d.object->getBroadphaseHandle()) {
            d.object->setWorldTransform(t);
            if (!stepping) world->updateSingleAabb(d.object.get());
        }
        if (d.staticCopy && d.staticCopy->getBroadphaseHandle()) {
            d.staticCopy->setWorldTransform(t);
            qworld->updateSingleAabb(d.staticCopy.get());
        }
    }
}

void PhysicsWorld::Impl::rebuildBody(BodyData& b) {
    Rigidbody& rb = *b.rb;
    if (!b.body) {
        b.placeholder = std::make_unique<btSphereShape>(0.05f);
        b.body = std::make_unique<btRigidBody>(1.0f, nullptr, b.placeholder.get());
        b.body->setUserPointer(&b.entry);
    }
    if (b.inWorld) {
        removeJointsOf(b);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    const btTransform pose(bt(rb.object().rotation()), bt(rb.object().position()));
    const btTransform inv = pose.inverse();
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    b.compound = std::make_unique<btCompoundShape>();
    b.entry = Entry{};
    b.entry.kind = EntryKind::Body;
    b.entry.body = &b;
    b.entry.mover = true;
    b.entry.owner = &b;
    b.entry.seq = b.members.empty() ? 0 : b.members.front()->seq;
    for (ColliderData* m : b.members) {
        b.compound->addChildShape(inv * colliderPose(*m->collider), m->shape.get());
        if (!m->zero) b.entry.layers |= layerBit(m->layer);
    }
    if (b.members.empty()) b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    b.entry.collidesWith = matrix.collidingWith(b.entry.layers);
    b.entry.dynamic = !rb.isKinematic;
    // One convex part at the body's origin is used as it is: Bullet's continuous detection only
    // sweeps convex shapes.
    b.single = false;
    if (b.members.size() == 1 && b.members[0]->shape->isConvex()) {
        const btTransform local = inv * colliderPose(*b.members[0]->collider);
        b.single = local.getOrigin().length2() < 1e-10f &&
                   local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f;
    }
    btCollisionShape* shape = b.single ? b.members[0]->shape.get() : static_cast<btCollisionShape*>(b.compound.get());
    b.body->setCollisionShape(shape);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);

    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.ccd = rb.collisionDetection;
    if (b.kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
        b.body->setCollisionFlags((b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                  ~btCollisionObject::CF_STATIC_OBJECT);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
        b.body->setCollisionFlags(b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                                  btCollisionObject::CF_STATIC_OBJECT));
    }
    b.body->updateInertiaTensor();
    // Drag slows by 1 / (1 + drag * step) per step; Bullet's damping d keeps (1 - d)^dt.
    const float dt = runtime.time().fixedStep();
    auto damping = [dt](float drag) {
        if (!(drag > 0)) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
    };
    b.body->setDamping(damping(b.drag), damping(b.angularDrag));
    if (b.ccd == CollisionDetection::Continuous) {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 ext = (mx - mn) * 0.5f;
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
    if (b.gravity) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(bt(gravity));
    } else {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    b.inWorld = true;
    b.dirty = false;
    b.retired.clear();
    b.poseWritten = rb.object().poseVersion();
    b.membersPose = ~0ull;
}

void PhysicsWorld::Impl::syncBody(BodyData& b) {
    if (!b.active) return;
    Rigidbody& rb = *b.rb;
    if (b.mass != rb.mass || b.kinematic != rb.isKinematic || b.gravity != rb.useGravity || b.drag != rb.drag ||
        b.angularDrag != rb.angularDrag || b.ccd != rb.collisionDetection)
        b.dirty = true;
    if (b.dirty) {
        btVector3 v = b.body ? b.body->getLinearVelocity() : btVector3(0, 0, 0);
        btVector3 w = b.body ? b.body->getAngularVelocity() : btVector3(0, 0, 0);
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
        b.body->setInterpolationWorldTransform(t);
        b.poseWritten = pose;
        if (!stepping) world->updateSingleAabb(b.body.get());
    }
    // Parts that moved relative to the body (animated children) follow.
    const std::uint64_t mp = membersPoseOf(b);
    if (mp != b.membersPose) {
        b.membersPose = mp;
        if (b.single) {  // the part must still sit at the origin, or the body needs a compound
            const btTransform local = b.body->getWorldTransform().inverse() * colliderPose(*b.members[0]->collider);
            if (local.getOrigin().length2() > 1e-8f) {
                b.dirty = true;
                rebuildBody(b);
            }
            return;
        }
        const btTransform inv = b.body->getWorldTransform().inverse();
        for (int i = 0; i < static_cast<int>(b.members.size()); ++i)
            b.compound->updateChildTransform(i, inv * colliderPose(*b.members[i]->collider), false);
        b.compound->recalculateLocalAabb();
        if (!stepping) world->updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::Impl::removeJointsOf(BodyData& b) {
    for (auto& j : joints)
        if (j->constraint && (j->a == &b || j->b == &b)) {
            world->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
}

void PhysicsWorld::Impl::syncJoints() {
    for (auto& j : joints) {
        if (j->constraint) continue;
        Rigidbody* ra = j->joint->object().getComponent<Rigidbody>();
        BodyData* a = ra ? data(*ra) : nullptr;
        Rigidbody* rbB = j->joint->connectedBody.get();
        BodyData* b = rbB ? data(*rbB) : nullptr;
        if (!a || !a->active || !a->inWorld) continue;
        if (rbB && (!b || !b->active || !b->inWorld)) continue;
        btRigidBody& bodyA = *a->body;
        btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
        const btTransform frameA = btTransform::getIdentity();
        const btTransform frameB = bodyB.getWorldTransform().inverse() * bodyA.getWorldTransform();
        j->constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
        j->a = a;
        j->b = b;
        world->addConstraint(j->constraint.get(), true);
    }
}

void PhysicsWorld::Impl::refreshFilters() {
    matrixVersionSeen = matrix.version();
    for (auto& d : colliders) {
        if (!d->active || !d->built) continue;
        d->entry.collidesWith = matrix.collidingWith(d->entry.layers);
        if (d->object && d->object->getBroadphaseHandle()) {
            world->removeCollisionObject(d->object.get());
            world->addCollisionObject(d->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
    for (auto& b : bodies)
        if (b->active) b->dirty = true;
    for (auto& s : statics) {
        s->entry.collidesWith = matrix.collidingWith(s->entry.layers);
        world->removeCollisionObject(s->full.get());
        world->addCollisionObject(s->full.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorld::Impl::syncForStep() {
    // The step recomputes every bound itself.
    stepping = true;
    sync();
    stepping = false;
}

void PhysicsWorld::Impl::sync() {
    if (matrixVersionSeen != matrix.version()) refreshFilters();
    for (auto& d : colliders) syncCollider(*d);
    for (auto& b : bodies) syncBody(*b);
    syncJoints();
    structuralDirty = false;
    syncFrame = runtime.time().frameCount();
    syncStep = runtime.time().physicsStepCount();
}

void PhysicsWorld::Impl::syncIfStale() {
    if (structuralDirty || syncFrame != runtime.time().frameCount() || syncStep != runtime.time().physicsStepCount() ||
        matrixVersionSeen != matrix.version())
        sync();
}

void PhysicsWorld::Impl::dropContactsOf(const void* side) {
    std::erase_if(open, [&](const auto& kv) { return kv.second.a == side || kv.second.b == side; });
}

ColliderData* PhysicsWorld::Impl::resolve(const btCollisionObject* o, int index) const {
    const Entry* e = entryOf(o);
    if (!e) return nullptr;
    if (e->kind == EntryKind::Collider) return e->collider;
    if (e->kind == EntryKind::Body) {
        auto& members = e->body->members;
        if (members.empty()) return nullptr;
        if (index < 0 || index >= static_cast<int>(members.size())) index = 0;
        return members[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

// ---- the service ----------------------------------------------------------------------------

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

void PhysicsWorld::simulatePhysics(float fixedStep) {
    Impl& m = *impl_;
    m.syncForStep();
    for (auto& b : m.bodies)
        if (b->active && b->inWorld) b->stepStartVelocity = vec(b->body->getLinearVelocity());
    m.world->stepSimulation(fixedStep, 0, fixedStep);
    for (auto& b : m.bodies) {
        if (!b->active || !b->inWorld || b->kinematic) continue;
        const btTransform& t = b->body->getWorldTransform();
        SceneObject& o = b->rb->object();
        o.setPositionAndRotation(vec(t.getOrigin()), quat(t.getRotation()));
        b->poseWritten = o.poseVersion();
    }
    // Parts of dynamic bodies moved with them; volumes riding on them (their triggers) follow now,
    // so the world is current when the step ends.
    bool anyDynamic = false;
    for (auto& b : m.bodies) {
        if (!b->active || !b->inWorld || b->kinematic) continue;
        anyDynamic = true;
        b->membersPose = membersPoseOf(*b);
    }
    if (anyDynamic)
        for (auto& d : m.colliders) {
            if (!d->active || !d->built || !d->attached) continue;
            if (d->owner) {
                d->poseSeen = d->collider->object().poseVersion();
            } else if (auto* bd = m.data(*d->attached); bd && !bd->kinematic) {
                m.syncCollider(*d);
            }
        }
    // The step counter advances after the contacts: mark the world as synced for its new value.
    m.syncFrame = m.runtime.time().frameCount();
    m.syncStep = m.runtime.time().physicsStepCount() + 1;
}

}  // namespace platform
