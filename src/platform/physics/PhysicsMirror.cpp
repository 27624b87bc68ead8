// The collider mirror: each collider's Bullet shape and object, rebuilt when what it was built from
// changes and moved when its object moves; and the sync of the whole mirror before steps and queries.
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

namespace {

constexpr float kMinSize = 1e-4f;  // Bullet shapes never get a zero dimension
constexpr std::size_t kLookAhead = 8;  // slots the scan of the watches reads ahead
// Bytes from a collider's trigger flag to the end of a box's, sphere's or capsule's own fields.
constexpr std::size_t kFieldsSpan = 36;

}  // namespace

// The search starts at the collider's own object and climbs to the first one with an active body.
// Inactive bodies and components waiting for removal are passed over, so a disabled body lets the
// search go on to one further up.
Rigidbody* BulletWorld::findAttached(Collider& c) const {
    if (dynamic_cast<CharacterCapsule*>(&c)) return nullptr;
    for (SceneObject* o = &c.object(); o; o = o->parent()) {
        for (auto& comp : o->components()) {
            if (comp->pendingRemoval()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                auto* bd = dataOf(*rb);
                if (bd && bd->active) return rb;
            }
        }
        // A capsule owns the contacts below it: its children's parts have no body above it.
        if (o != &c.object() && o->getComponent<CharacterCapsule>()) return nullptr;
    }
    return nullptr;
}

// The capsule's center is added in world units, unrotated and unscaled: an object at height 3 with
// center.y 1 gives 4 whatever its scale. Other centers go through the object's full transform.
btTransform BulletWorld::colliderPose(const Collider& c) const {
    const SceneObject& o = c.object();
    if (auto* cap = dynamic_cast<const CharacterCapsule*>(&c))  // always upright
        return btTransform(btQuaternion::getIdentity(), bt(o.position() + cap->center));
    return btTransform(bt(o.rotation()), bt(o.transformPoint(c.center)));
}

// Reads the collider's own values into a record that collectChanged can compare with the watched
// one. The type must be the one shapeTypeOf gave for this collider, because it picks the
// static_cast.
ColliderFields physics_detail::fieldsOf(const Collider& c, int type) {
    ColliderFields f;
    f.center = {c.center.x, c.center.y, c.center.z};
    f.trigger = c.isTrigger;
    f.type = static_cast<std::uint8_t>(type);
    switch (type) {
        case kCharacter: {
            auto& cap = static_cast<const CharacterCapsule&>(c);
            f.radius = cap.radius;
            f.height = cap.height;
            break;
        }
        case kSphere: f.radius = static_cast<const SphereCollider&>(c).radius; break;
        case kBox: {
            const Vec3 size = static_cast<const BoxCollider&>(c).size;
            f.size = {size.x, size.y, size.z};
            break;
        }
        case kCapsule: {
            auto& cp = static_cast<const CapsuleCollider&>(c);
            f.radius = cp.radius;
            f.height = cp.height;
            f.direction = cp.direction;
            break;
        }
        case kMesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            f.meshVertexCount = static_cast<std::uint32_t>(m.vertices.size());
            f.meshIndexCount = static_cast<std::uint32_t>(m.indices.size());
            // A mesh is known by its counts and two sums from its first and last vertices, so the
            // scan need not walk them all. First (1, 2, 3) and last (4, 5, 6) give {6, 7}. An
            // empty list has no front or back to read.
            if (!m.vertices.empty())
                f.meshFingerprint = {m.vertices.front().x + m.vertices.back().y,
                                     m.vertices.front().z + m.vertices.back().x};
            break;
        }
        default: break;
    }
    return f;
}

int physics_detail::shapeTypeOf(const Collider& c) {
    if (dynamic_cast<const CharacterCapsule*>(&c)) return kCharacter;
    if (dynamic_cast<const SphereCollider*>(&c)) return kSphere;
    if (dynamic_cast<const BoxCollider*>(&c)) return kBox;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return kCapsule;
    if (dynamic_cast<const MeshCollider*>(&c)) return kMesh;
    return -1;
}

namespace {

// Gathers what the Bullet shape and its role depend on; applyCollider compares it with the one
// last built. Pose and center are not in it, since a collider can move without a new shape. The
// attached body is, as joining or leaving one changes what the collider becomes.
Signature signatureOf(const Collider& c, const ColliderFields& f, int type, const void* attached) {
    Signature s;
    s.type = type;
    s.trigger = type != kCharacter && f.trigger;
    s.layer = c.object().layer();
    s.attached = attached;
    const Vec3 sc = type == kCharacter ? Vec3::one() : c.object().lossyScale();  // the capsule never scales
    s.scale = {sc.x, sc.y, sc.z};
    s.radius = f.radius;
    s.height = f.height;
    s.direction = f.direction;
    s.size = f.size;
    s.meshVertexCount = f.meshVertexCount;
    s.meshIndexCount = f.meshIndexCount;
    s.meshFingerprint = f.meshFingerprint;
    return s;
}

Axes axes(Vec3 v) { return {v.x, v.y, v.z}; }

// Slot i's place among n slots in bit-reversed order (0, n/2, n/4, 3n/4, ...).
std::size_t spreadRank(std::size_t i, std::size_t n) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    std::size_t r = 0;
    // Bit b moves to bits - 1 - b: with 8 slots, slot 1 (001) ranks 4 (100) and slot 3 (011) ranks
    // 6 (110). Different slots get different ranks.
    for (unsigned b = 0; b < bits; ++b)
        if (i & (std::size_t{1} << b)) r |= std::size_t{1} << (bits - 1 - b);
    return r;
}

}  // namespace

// Only movers stay in the world's object list, so Bullet's loops over that list skip colliders
// that stand still. The index of -1 later tells removeFromWorld that the object is not in it.
void BulletWorld::addToWorld(ColliderData& d) {
    world->addCollisionObject(d.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (d.entry.mover) return;
    // Just added, so the last of the list: taken off again, it stays in the broadphase only.
    auto& list = world->getCollisionObjectArray();
    list.pop_back();
    d.object->setWorldArrayIndex(-1);
    ++unlisted;
}

void BulletWorld::removeFromWorld(ColliderData& d) {
    btCollisionObject& o = *d.object;
    if (o.getWorldArrayIndex() >= 0) {
        world->removeCollisionObject(&o);
        return;
    }
    // What the world's removal does for an object of its list, less the list.
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    // Cached pairs point at the proxy, so they are cleared before it is destroyed.
    world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, world->getDispatcher());
    world->getBroadphase()->destroyProxy(proxy, world->getDispatcher());
    o.setBroadphaseHandle(nullptr);
    --unlisted;
}

void BulletWorld::detachCollider(ColliderData& d) {
    if (d.object && d.object->getBroadphaseHandle()) removeFromWorld(d);
    if (d.staticCopy && d.staticCopy->getBroadphaseHandle()) qworld->removeCollisionObject(d.staticCopy.get());
    if (d.owner) {
        std::erase(d.owner->members, &d);
        d.owner->dirty = true;
        // The body's compound shape may still point at this shape until it is rebuilt, so the body
        // takes it over instead of letting it be freed.
        if (d.shape) d.owner->retired.push_back(std::move(d.shape));
        d.owner = nullptr;
        unbuild(d);
    }
}

// The two flags go together: built makes applyCollider rebuild, taken makes collectChanged list
// the slot.
void BulletWorld::unbuild(ColliderData& d) {
    d.built = false;
    watches[d.slot].fields.taken = false;
}

// Builds the shape and entry from the signature, then goes one of two ways: a solid collider under
// a body becomes one of its parts, and any other gets its own collision object. It detaches first,
// so that no world still holds the old shape when it is replaced.
void BulletWorld::rebuildCollider(ColliderData& d, const Signature& s) {
    detachCollider(d);
    Collider& c = *d.collider;
    const Vec3 sc{std::fabs(s.scale.x), std::fabs(s.scale.y), std::fabs(s.scale.z)};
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
            // Bullet boxes take half extents: size 2 at scale 3 gives 3. One flat side is enough
            // to set zero, while Bullet still gets a tiny extent there.
            Vec3 h{s.size.x * sc.x * 0.5f, s.size.y * sc.y * 0.5f, s.size.z * sc.z * 0.5f};
            d.zero = !(h.x > 0 && h.y > 0 && h.z > 0);
            shape = std::make_unique<btBoxShape>(
                btVector3(std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)));
            break;
        }
        case kCapsule:
        case kCharacter: {
            const auto [dir, along, across] = capsuleAxis(s);
            float r = s.radius * across;
            float h = s.height * along;
            d.zero = !(r > 0);
            r = std::max(r, kMinSize);
            // Bullet's capsule height leaves out the round ends: height 2 and radius 0.5 leave a
            // cylinder of 1. A height below the diameter gives 0, which is a sphere.
            float cyl = std::max(0.0f, h - 2 * r);
            if (dir == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (dir == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                shape = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case kMesh: {
            auto& m = static_cast<MeshCollider&>(c);
            d.meshVertices.clear();
            d.meshIndices.clear();
            for (Vec3 v : m.vertices) {
                d.meshVertices.push_back(v.x * s.scale.x);
                d.meshVertices.push_back(v.y * s.scale.y);
                d.meshVertices.push_back(v.z * s.scale.z);
            }
            const int nv = static_cast<int>(m.vertices.size());
            // The bound drops an incomplete last triangle: 7 indices give two triangles.
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                if (!validTriangle(&m.indices[i], nv)) continue;  // a bad index drops its triangle, not the mesh
                for (int k = 0; k < 3; ++k) d.meshIndices.push_back(m.indices[i + k]);
            }
            d.zero = d.meshIndices.empty();
            dynamicMesh = s.attached != nullptr;
            if (d.zero) {
                shape = std::make_unique<btSphereShape>(kMinSize);
            } else if (dynamicMesh) {
                // A mesh under a body becomes the convex hull of its vertices, since Bullet's BVH
                // mesh shape is meant for objects that do not move. Passing false puts off the
                // bounds until all points are in.
                auto hull = std::make_unique<btConvexHullShape>();
                for (std::size_t i = 0; i < d.meshVertices.size(); i += 3)
                    hull->addPoint(btVector3(d.meshVertices[i], d.meshVertices[i + 1], d.meshVertices[i + 2]), false);
                hull->recalcLocalAabb();
                shape = std::move(hull);
            } else {
                // The shape refers to the triangle array without owning it, so the record keeps
                // the array alive beside it.
                d.meshArray = triangleArray(d.meshIndices, d.meshVertices);
                shape = std::make_unique<btBvhTriangleMeshShape>(d.meshArray.get(), true);
            }
            break;
        }
        default: shape = std::make_unique<btSphereShape>(kMinSize); d.zero = true;
    }
    shape->setUserPointer(&d);
    d.shape = std::move(shape);
    d.layer = s.layer;
    d.sig = s;
    d.built = true;
    d.centerSeen = axes(c.center);
    setAttached(d, static_cast<Rigidbody*>(const_cast<void*>(s.attached)));
    BodyData* body = d.attached ? data(*d.attached) : nullptr;

    // The entry is reset in place because the collision objects hold its address as their user
    // pointer.
    d.entry = Entry{};
    d.entry.kind = EntryKind::Collider;
    d.entry.collider = &d;
    d.entry.layers = layerBit(d.layer);
    d.entry.collidesWith = matrix.collidingWith(d.entry.layers);
    d.entry.mover = body != nullptr || d.capsule != nullptr;
    d.entry.trigger = s.trigger;
    // The owner is an identity shared by the parts of one thing: the body's record, the capsule's
    // own, or null for a collider that stands alone.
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
        // Members stay sorted by seq: adding 5 to 3, 7, 9 puts it second. Their order then does
        // not depend on when each one attached.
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
    // Movers are always active; the rest sleep, so the step leaves their bounds alone (the tree
    // broadphase would take every bound it is given as a move) and the sync updates them instead.
    d.object->setActivationState(d.entry.mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    d.object->setWorldTransform(colliderPose(c));
    if (!roomFor(1)) return;
    addToWorld(d);
    if (!s.trigger && !d.entry.mover) {
        // Solid colliders that stay put also join the second world. A collision object holds only
        // one broadphase handle, so two worlds take two objects, which share the shape and entry.
        if (!d.staticCopy) d.staticCopy = std::make_unique<btCollisionObject>();
        d.staticCopy->setCollisionShape(d.shape.get());
        d.staticCopy->setUserPointer(&d.entry);
        d.staticCopy->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        d.staticCopy->setWorldTransform(colliderPose(c));
        qworld->addCollisionObject(d.staticCopy.get());
    }
    d.poseSeen = c.object().poseVersion();
}

// The watch is taken after the apply, so it records the built flag as it then stands; a collider
// left unbuilt is listed again by the next scan.
void BulletWorld::syncCollider(ColliderData& d) {
    applyCollider(d);
    watch(d);
}

void BulletWorld::watch(const ColliderData& d) {
    if (!d.active) {
        unwatch(d.slot);
        return;
    }
    ColliderWatch& w = watches[d.slot];
    const Collider& c = *d.collider;
    const SceneObject& o = c.object();
    w.collider = &c;
    w.fields = fieldsOf(c, d.type);
    w.fields.taken = d.built;
    objectWatches[d.slot] = ObjectWatch{&o, o.parent(), o.poseVersion(), o.layer()};
}

// A null collider or object makes the scans pass over the slot.
void BulletWorld::unwatch(std::size_t slot) {
    watches[slot] = ColliderWatch{};
    objectWatches[slot] = ObjectWatch{};
}

// Lists the slots whose collider or object no longer matches its watch. The watches are not
// written here: syncCollider does that once the change is applied.
void BulletWorld::collectChanged() {
    changedSlots.clear();
    // Objects are looked at only when one moved or changed layer since the last scan.
    const bool objects = objectsSeen != runtime.poseChanges() + runtime.layerChanges();
    const std::size_t n = watches.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The colliders and objects lie scattered in memory: ask for those a few slots ahead.
        if (i + kLookAhead < n)
            if (const Collider* next = watches[i + kLookAhead].collider) {
                const char* fields = reinterpret_cast<const char*>(&next->isTrigger);
                __builtin_prefetch(fields);
                __builtin_prefetch(fields + kFieldsSpan - 1);  // the same line, or the next
                if (objects) __builtin_prefetch(objectWatches[i + kLookAhead].object);
            }
        const ColliderWatch& w = watches[i];
        if (!w.collider) continue;
        bool changed = !(fieldsOf(*w.collider, w.fields.type) == w.fields);
        if (!changed && objects) {
            const ObjectWatch& ow = objectWatches[i];
            changed = ow.object->poseVersion() != ow.pose || ow.object->layer() != ow.layer ||
                      ow.object->parent() != ow.parent;
        }
        if (changed) changedSlots.push_back(i);
    }
    objectsSeen = runtime.poseChanges() + runtime.layerChanges();
}

// The stamp forces a new search for the body, and the watch gets the slot listed. An inactive
// collider's watch stays cleared; addCollider fills it again.
void BulletWorld::reattach(ColliderData& d) {
    d.attachedStamp = ~0ull;
    if (d.active) watches[d.slot].fields.taken = false;
}

// Goes through the object and all its descendants, without stopping at other bodies or capsules. A
// collider whose search ends at the same body keeps its signature, so this alone does not rebuild
// it.
void BulletWorld::reattachBelow(const SceneObject& o) {
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()))
            if (ColliderData* d = data(*c)) reattach(*d);
    for (const SceneObject* child : o.children()) reattachBelow(*child);
}

// Brings one collider up to date with as little work as will do: a new search if the topology or
// parent changed, then a rebuild, a radius change or just a move.
void BulletWorld::applyCollider(ColliderData& d) {
    if (!d.active) return;
    Collider& c = *d.collider;
    const std::uint64_t pose = c.object().poseVersion();
    if (d.attachedStamp != topology || c.object().parent() != d.parentSeen) {
        setAttached(d, findAttached(c));
        d.attachedStamp = topology;
        d.parentSeen = c.object().parent();
    }
    Signature s = signatureOf(c, fieldsOf(c, d.type), d.type, d.attached);
    if (!d.built || !(s == d.sig)) {
        // A sphere that only changed its radius keeps its Bullet object.
        bool radiusOnly = d.built && s.type == kSphere && d.object && d.object->getBroadphaseHandle();
        if (radiusOnly) {
            // Putting the old radius into a copy shows whether anything else differs: if the copy
            // equals the built signature, only the radius changed.
            Signature t = s;
            t.radius = d.sig.radius;
            radiusOnly = t == d.sig;
        }
        if (radiusOnly) {
            float r = sphereRadius(s);
            d.zero = !(r > 0);
            static_cast<btSphereShape*>(d.shape.get())->setUnscaledRadius(std::max(r, kMinSize));
            d.sig = s;
            // During a step Bullet recomputes the movers' bounds itself. The others are not in its
            // list, so theirs must be updated here even then.
            if (!stepping || !d.entry.mover) world->updateSingleAabb(d.object.get());
            if (d.staticCopy && d.staticCopy->getBroadphaseHandle()) qworld->updateSingleAabb(d.staticCopy.get());
        } else {
            rebuildCollider(d, s);
            return;
        }
    }
    const Axes center = axes(c.center);
    if (pose != d.poseSeen || !(center == d.centerSeen)) {
        d.poseSeen = pose;
        if (d.owner) {  // the body places its parts; a part's new offset makes it a new shape
            if (!(center == d.centerSeen)) d.owner->dirty = true;
            d.centerSeen = center;
            return;
        }
        d.centerSeen = center;
        btTransform t = colliderPose(c);
        if (d.object && d.object->getBroadphaseHandle()) {
            d.object->setWorldTransform(t);
            if (!stepping || !d.entry.mover) world->updateSingleAabb(d.object.get());
        }
        if (d.staticCopy && d.staticCopy->getBroadphaseHandle()) {
            d.staticCopy->setWorldTransform(t);
            qworld->updateSingleAabb(d.staticCopy.get());
        }
    }
}

// Bullet applies its filters when it forms a pair and keeps the pair cached, so after a matrix
// change the objects are taken out and put back. Bodies are only marked dirty, for syncBody later
// in the same sync.
void BulletWorld::refreshFilters() {
    matrixVersionSeen = matrix.version();
    for (auto& d : colliders) {
        if (!d || !d->active || !d->built) continue;
        d->entry.collidesWith = matrix.collidingWith(d->entry.layers);
        if (d->object && d->object->getBroadphaseHandle()) {
            removeFromWorld(*d);
            addToWorld(*d);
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

void BulletWorld::syncForStep() {
    // The step recomputes every bound itself.
    stepping = true;
    sync();
    stepping = false;
}

// The order matters: filters first, as refreshing them marks bodies dirty; then colliders, which
// join or leave their bodies' members; then the bodies, and last the joints. The counters stored
// at the end tell syncIfStale what has been covered.
void BulletWorld::sync() {
    if (matrixVersionSeen != matrix.version()) refreshFilters();
    collectChanged();
    if (structuralDirty) {
        // Joins come in creation order, which for a level's props is often their place in a row:
        // the broadphase trees stay balanced only if neighbours join far apart.
        // The ranks are a permutation of [0, 2^bits): placed by rank, the slots come out in order.
        const std::size_t n = colliders.size();
        constexpr std::size_t kNone = ~std::size_t{0};
        // Six slots get a table of 8 cells, two of them left at kNone. Eight changed slots come
        // out as 0, 4, 2, 6, 1, 5, 3, 7.
        byRank.assign(std::bit_ceil(std::max<std::size_t>(n, 1)), kNone);
        for (std::size_t i : changedSlots) byRank[spreadRank(i, n)] = i;
        changedSlots.clear();
        for (std::size_t i : byRank)
            if (i != kNone) changedSlots.push_back(i);
    }
    // A listed slot is never empty, since destroyCollider clears the watch along with it.
    for (std::size_t i : changedSlots) syncCollider(*colliders[i]);
    for (auto& b : bodies) syncBody(*b);
    syncJoints();
    structuralDirty = false;
    syncFrame = runtime.time().frameCount();
    syncStep = runtime.time().physicsStepCount();
    posesSeen = runtime.poseChanges();
}

// A full sync runs when the frame or step count has moved on, or after a structural or matrix
// change. Further calls only follow moved objects, or do nothing if none moved.
void BulletWorld::syncIfStale() {
    if (structuralDirty || syncFrame != runtime.time().frameCount() || syncStep != runtime.time().physicsStepCount() ||
        matrixVersionSeen != matrix.version())
        sync();
    else if (posesSeen != runtime.poseChanges())
        syncMoved();
}

// Only poses are compared, so a field edited on an unmoved collider waits for the next full sync.
void BulletWorld::syncMoved() {
    // Colliders not yet watched are new: the full sync that follows a join takes them.
    for (std::size_t i = 0; i < objectWatches.size(); ++i)
        if (const ObjectWatch& ow = objectWatches[i]; ow.object && ow.object->poseVersion() != ow.pose)
            syncCollider(*colliders[i]);
    for (auto& b : bodies) syncBody(*b);
    posesSeen = runtime.poseChanges();
}

void BulletWorld::dropContactsOf(const void* side) {
    for (auto it = open.begin(); it != open.end();) {
        if (it->second.a == side || it->second.b == side) {
            // Counted before the erase, since it reads the contact that is about to go. Both
            // sides' counts drop.
            countContact(it->second, -1);
            it = open.erase(it);
        } else {
            ++it;
        }
    }
}

// Most colliders leave with no contact open: they skip the walk over every open contact.
void BulletWorld::dropContactsOf(ColliderData& d) {
    // The cast picks the other overload; without it this function would call itself.
    if (d.openContacts > 0) dropContactsOf(static_cast<const void*>(&d));
}

// A side flagged static is not treated as a ColliderData, so it has no count to change.
void BulletWorld::countContact(const Contact& c, int delta) {
    if (!c.aStatic) static_cast<ColliderData*>(const_cast<void*>(c.a))->openContacts += delta;
    if (!c.bStatic) static_cast<ColliderData*>(const_cast<void*>(c.b))->openContacts += delta;
}

// Keeps d.attached and the body's riders in step, so a collider is in one riders list at most. The
// old Rigidbody is read here and must still exist, which is why destroyBody clears the pointer.
void BulletWorld::setAttached(ColliderData& d, Rigidbody* rb) {
    if (d.attached == rb) return;
    if (d.attached)
        if (BodyData* old = data(*d.attached)) std::erase(old->riders, &d);
    d.attached = rb;
    if (rb)
        if (BodyData* b = data(*rb)) b->riders.push_back(&d);
}

// For a body, the index is a position in its members. One out of range, such as -1, or 3 with
// three members, gives the first member; a body with no members gives null, as does an entry of
// another kind.
ColliderData* BulletWorld::resolve(const btCollisionObject* o, int index) const {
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
}  // namespace platform
