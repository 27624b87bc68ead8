// Ray casts, sphere overlaps and the level's static geometry.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

using namespace physics_detail;

namespace {

// Level geometry is numbered from 2^62 up, so on equal distance castRay lists it after colliders,
// as long as their numbers stay below that.
constexpr std::uint64_t kStaticSeqBase = 1ull << 62;
// Longest edge a level triangle keeps in its Bullet mesh. A 10 unit edge is cut to 5 and then to
// 2.5.
constexpr float kMaxStaticEdge = 4.0f;

// Whether a world point lies strictly inside a collider's primitive (rays starting there skip it).
bool inside(const ColliderData& d, const btTransform& pose, const btVector3& world) {
    // In the collider's own space each primitive is centred on the origin, so the tests below need
    // only sizes, with the scale applied to them by hand.
    const btVector3 p = pose.inverse() * world;
    const Signature& s = d.sig;
    switch (s.type) {
        case kSphere: {
            const float r = sphereRadius(s);
            // The comparison is strict: a point exactly on the surface counts as outside, and a
            // ray starting there can still hit the collider.
            return p.length2() < r * r;
        }
        case kBox:
            // The size is a full edge length, hence the half. The absolute scale handles mirrored
            // objects: size 2 at scale -3 reaches 3 units each way.
            return std::fabs(p.x()) < s.size.x * std::fabs(s.scale.x) * 0.5f &&
                   std::fabs(p.y()) < s.size.y * std::fabs(s.scale.y) * 0.5f &&
                   std::fabs(p.z()) < s.size.z * std::fabs(s.scale.z) * 0.5f;
        case kCapsule:
        case kCharacter: {
            const auto [dir, along, across] = capsuleAxis(s);
            const float r = s.radius * across;
            // The height includes both caps: with scale 1, height 2 and radius 0.5 leave a core
            // segment reaching 0.5 each way. A capsule shorter than its diameter gets 0 and is
            // tested as a sphere.
            const float half = std::max(0.0f, s.height * along * 0.5f - r);
            btVector3 q = p;
            // Subtracts the nearest point of the core segment. With half at 0.5, a coordinate of
            // 0.8 becomes 0.3, and one of 0.2 becomes 0, so beside the core only the sideways
            // distance counts.
            q[dir] = q[dir] - std::clamp(static_cast<float>(q[dir]), -half, half);
            return q.length2() < r * r;
        }
        default: return false;  // meshes: the ray test only sees their outer faces
    }
}

// Gathers the hits of one ray test in two stages: needsCollision drops whole Bullet objects before
// their shapes are tested, and addSingleResult judges the collider that was hit, since one object
// can carry several with layers of their own. In nearest mode each accepted hit shortens the ray;
// with `all` set it keeps its full length.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const BulletWorld& impl;
    LayerMask mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    struct Hit {
        const Entry* entry;
        ColliderData* collider;
        float fraction;
        btVector3 normal;
    };
    // In the order Bullet finds them, not by distance, and a mesh can add one per triangle;
    // castRay sorts this out.
    std::vector<Hit> hits;

    RayCollector(const BulletWorld& i, LayerMask m, bool t, bool a, btVector3 f, btVector3 e)
        : impl(i), mask(m), triggers(t), all(a), from(f), to(e) {
        // Triangles are hit from their front only, so a ray that starts within a mesh leaves it
        // without a hit.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Entry* e = entryOf(o);
        if (!e || !(e->layers & mask)) return false;
        // Only an entry that is a single collider can be judged as a whole here. For other kinds
        // the zero-size check waits until addSingleResult knows which part was hit.
        if (e->kind == EntryKind::Collider) {
            if (e->collider->zero) return false;
            if (e->collider->sig.trigger && !triggers) return false;
        }
        // Nearest-hit rays skip objects whose bounds start beyond the nearest hit so far.
        return all || entry(proxy->m_aabbMin, proxy->m_aabbMax) <= m_closestHitFraction;
    }

    // The ray fraction at which it enters the box (0 when it starts inside).
    float entry(const btVector3& lo, const btVector3& hi) const {
        // Clips the ray against one pair of box planes per axis; t0 to t1 is the stretch inside
        // all pairs so far. A ray from x = 0 to 10 against a box from 2 to 4 gives 0.2 to 0.4, and
        // 0.2 is returned if the other axes don't narrow it.
        float t0 = 0.0f, t1 = 1.0f;
        const btVector3 d = to - from;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of planes would divide by almost zero. It either misses
            // the box or this axis sets no limit. The 2 returned for a miss lies beyond the
            // largest ray fraction, 1, so needsCollision turns the object down.
            if (std::fabs(d[i]) < 1e-12f) {
                if (from[i] < lo[i] || from[i] > hi[i]) return 2.0f;
                continue;
            }
            float a = (lo[i] - from[i]) / d[i], b = (hi[i] - from[i]) / d[i];
            // A ray running towards lower coordinates meets the upper plane first.
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return 2.0f;
        }
        return t0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Entry* e = entryOf(r.m_collisionObject);
        ColliderData* c = nullptr;
        if (e->kind != EntryKind::Static) {
            // Bullet gives no shape info for a plain convex shape, so index 0 stands in. Where
            // there is info, the index lets resolve() find the collider that was hit.
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            c = impl.resolve(r.m_collisionObject, index);
            // Returning the current closest fraction leaves the ray as long as it was, so a
            // rejected collider doesn't hide one farther along.
            if (!c || c->zero || !(layerBit(c->layer) & mask)) return m_closestHitFraction;
            if (inside(*c, impl.colliderPose(*c->collider), from)) return m_closestHitFraction;
        } else if (e->level && e->level->box) {
            // The back-face flag works on triangles only, and level boxes are btBoxShapes, so the
            // start point is compared with the box here.
            const btVector3 q = e->level->pose.inverse() * from;
            const btVector3& h = e->level->halfExtents;
            if (std::fabs(q.x()) < h.x() && std::fabs(q.y()) < h.y() && std::fabs(q.z()) < h.z())
                return m_closestHitFraction;  // from inside: like a mesh face seen from behind
        }
        // Only the rotation is applied: a normal is a direction and must not pick up the object's
        // position.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({e, c, static_cast<float>(r.m_hitFraction), n});
        if (!all) {
            // needsCollision reads this for the objects still to come, so the test gets cheaper
            // with each nearer hit.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        // Bullet goes on with the fraction returned here. Giving back the unchanged one in `all`
        // mode keeps farther triangles of the same mesh in reach.
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

RaycastHit toHit(const RayCollector::Hit& h, Vec3 origin, Vec3 dir, float length) {
    RaycastHit out;
    out.distance = h.fraction * length;
    out.point = origin + dir * out.distance;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    out.normal = vec(h.normal.length2() > 0 ? h.normal.normalized() : h.normal);
    if (h.collider) {
        out.collider = h.collider->collider;
        out.object = &out.collider->object();
        out.bodyObject = h.collider->attached ? &h.collider->attached->object() : out.object;
    } else if (GeometryStandIn* standIn = standInOf(h.entry)) {
        out.collider = standIn;
        out.object = out.bodyObject = &standIn->object();
    }
    return out;
}

}  // namespace

namespace {

std::vector<RaycastHit> castRay(const BulletWorld& m, btCollisionWorld& world, Vec3 origin, Vec3 direction,
                                float maxDistance, LayerMask mask, bool triggers, bool all) {
    std::vector<RaycastHit> out;
    const float len = direction.length();
    // The negated comparisons also turn away NaN, which fails every ordered comparison. An
    // infinite length is refused because the end point of the ray must be finite.
    if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(maxDistance) || mask == 0) return out;
    const Vec3 dir = direction / len;
    const btVector3 from = bt(origin), to = bt(origin + dir * maxDistance);
    RayCollector cb(m, mask, triggers, all, from, to);
    world.rayTest(from, to, cb);
    if (cb.hits.empty()) return out;
    if (!all) {
        // A hit found early can be farther away than a later one, so the smallest fraction is
        // picked here instead of the first entry.
        auto best = std::min_element(cb.hits.begin(), cb.hits.end(),
                                     [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
        out.push_back(toHit(*best, origin, dir, maxDistance));
        return out;
    }
    // One hit per collider (a mesh is hit on several triangles), nearest first.
    std::map<const void*, RayCollector::Hit> nearest;
    for (const auto& h : cb.hits) {
        // Level triangles have no collider and go by their entry, so all triangles merged into one
        // layer mesh give a single hit, the nearest.
        const void* key = h.collider ? static_cast<const void*>(h.collider) : static_cast<const void*>(h.entry);
        auto it = nearest.find(key);
        if (it == nearest.end() || h.fraction < it->second.fraction) nearest[key] = h;
    }
    std::vector<RayCollector::Hit> list;
    for (auto& kv : nearest) list.push_back(kv.second);
    // The map is ordered by address, which can differ from run to run. Sorting by fraction and
    // then by sequence number makes the result repeatable.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        const std::uint64_t qa = a.collider ? a.collider->seq : a.entry->seq;
        const std::uint64_t qb = b.collider ? b.collider->seq : b.entry->seq;
        return qa < qb;
    });
    for (const auto& h : list) out.push_back(toHit(h, origin, dir, maxDistance));
    return out;
}

bool castNearest(const BulletWorld& m, btCollisionWorld& world, Vec3 origin, Vec3 direction, float maxDistance,
                 LayerMask mask, bool triggers, RaycastHit& hit) {
    // On a miss the caller's `hit` is left untouched.
    auto hits = castRay(m, world, origin, direction, maxDistance, mask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           TriggerHits triggers) const {
    // Must come before the cast: it brings pending pose and collider changes into the Bullet world
    // that the ray reads.
    impl_->syncIfStale();
    return castNearest(*impl_, *impl_->world, origin, direction, maxDistance, mask, triggers == TriggerHits::Collide,
                       hit);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 TriggerHits triggers) const {
    impl_->syncIfStale();
    return castRay(*impl_, *impl_->world, origin, direction, maxDistance, mask, triggers == TriggerHits::Collide, true);
}

bool PhysicsWorld::raycastStatic(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                                 LayerMask mask) const {
    impl_->syncIfStale();
    // Level pieces have a second Bullet object in this world that shares shape and entry with the
    // first, so their hits are reported just as raycast() reports them.
    return castNearest(*impl_, *impl_->qworld, origin, direction, maxDistance, mask, false, hit);
}

namespace {

// Gathers what touches the probe sphere. Bullet reports contact points, not pairs, so one collider
// can be added many times; overlapSphere removes the repeats.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const BulletWorld& impl;
    const btCollisionObject* probe;
    LayerMask mask;
    std::vector<ColliderData*> found;
    std::vector<const Entry*> levels;  // level geometry with a stand-in
    OverlapCollector(const BulletWorld& i, const btCollisionObject* p, LayerMask m) : impl(i), probe(p), mask(m) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == probe) return false;
        const Entry* e = entryOf(o);
        if (!e || !(e->layers & mask)) return false;
        if (e->kind == EntryKind::Static) return standInOf(e) != nullptr;
        return !(e->kind == EntryKind::Collider && e->collider->zero);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Exactly 0 counts as touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the probe as either side, so the other object and its index must be
        // taken from the same, opposite side.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        if (const Entry* e = entryOf(other); e && e->kind == EntryKind::Static) {
            if (standInOf(e)) levels.push_back(e);
            return 0;
        }
        ColliderData* c = impl.resolve(other, probeFirst ? index1 : index0);
        // needsCollision saw only the layers of the whole object; this checks the layer of the
        // part that was touched.
        if (c && !c->zero && (layerBit(c->layer) & mask)) found.push_back(c);
        return 0;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask) const {
    impl_->syncIfStale();
    std::vector<Collider*> out;
    // Negative, NaN and infinite radii find nothing. Zero passes and is raised to 0.0001 below,
    // which makes it a test of nearly a single point.
    if (!(radius >= 0) || !std::isfinite(radius) || mask == 0) return out;
    btSphereShape shape(std::max(radius, 1e-4f));
    // The probe is never added to the world; contactTest only compares it with what is there, so
    // nothing has to be removed afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCollector cb(*impl_, &probe, mask);
    impl_->world->contactTest(&probe, cb);
    // std::unique drops only neighbouring repeats, so this sort both sets the join order and
    // brings the repeats together.
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (ColliderData* c : cb.found) out.push_back(c->collider);
    std::sort(cb.levels.begin(), cb.levels.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    cb.levels.erase(std::unique(cb.levels.begin(), cb.levels.end()), cb.levels.end());
    for (const Entry* e : cb.levels) out.push_back(standInOf(e));
    return out;
}

// ---- static geometry ------------------------------------------------------------------------

namespace {

// Takes ownership of the piece. Its Bullet objects and its entry hold raw pointers into it, so it
// must stay at one heap address; moving the unique_ptr into `statics` keeps it there.
void addStatic(BulletWorld& m, std::unique_ptr<StaticMesh> s, int layer) {
    s->entry.kind = EntryKind::Static;
    s->entry.level = s.get();
    s->entry.layers = layerBit(layer);
    s->entry.collidesWith = m.matrix.collidingWith(s->entry.layers);
    // Unique because `statics` only grows until it is cleared as a whole: the first piece gets
    // 2^62, the next 2^62 + 1.
    s->entry.seq = kStaticSeqBase + m.statics.size();
    // A Bullet collision object can be in one world at a time, so each piece has two. The shape
    // can be shared.
    for (auto* slot : {&s->full, &s->query}) {
        *slot = std::make_unique<btCollisionObject>();
        (*slot)->setCollisionShape(s->shape.get());
        (*slot)->setWorldTransform(s->pose);
        (*slot)->setUserPointer(&s->entry);
        (*slot)->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        (*slot)->setActivationState(ISLAND_SLEEPING);  // never moves: the step skips its bounds
    }
    // These Bullet groups do not decide which pairs meet: the PairFilter set on this world's pair
    // cache does, from the layers in the entries.
    m.world->addCollisionObject(s->full.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    m.qworld->addCollisionObject(s->query.get());
    m.statics.push_back(std::move(s));
}

}  // namespace

// Works in two passes. Usable boxes become btBoxShapes and claim their 12 triangles; the triangles
// left over are grouped, split and built into one mesh per group. A box that is refused still has
// its triangles, so it ends up in the second pass.
void PhysicsWorld::addStaticGeometry(const StaticGeometry& g, const std::vector<GeometryStandIn*>& standIns) {
    BulletWorld& m = *impl_;
    // One Bullet mesh per layer, so the layer matrix filters whole meshes in the broadphase; a
    // piece with a stand-in is a mesh of its own, so that its hits can name it.
    std::map<std::pair<int, int>, std::vector<std::size_t>> byLayer;  // (layer, piece or -1)
    const std::size_t tris = g.triangleCount();
    const int nv = static_cast<int>(g.vertices.size());
    std::vector<bool> ofBox(tris, false);
    std::vector<int> standInPiece(tris, -1);  // the piece of each triangle that has a stand-in
    // `standIns` may be shorter than the list of pieces, or empty; pieces beyond its end count as
    // having none. If two pieces share a triangle, the later one keeps it.
    for (std::size_t p = 0; p < g.pieces.size() && p < standIns.size(); ++p) {
        if (!standIns[p]) continue;
        const StaticGeometry::Piece& piece = g.pieces[p];
        for (std::size_t t = piece.firstTriangle; t < piece.firstTriangle + piece.triangleCount && t < tris; ++t)
            standInPiece[t] = static_cast<int>(p);
    }
    auto standInAt = [&](std::size_t triangle) -> GeometryStandIn* {
        const int p = standInPiece[triangle];
        return p < 0 ? nullptr : standIns[static_cast<std::size_t>(p)];
    };
    for (const StaticGeometry::Box& b : g.boxes) {
        const bool finite = std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
                            std::isfinite(b.halfExtents.x) && std::isfinite(b.halfExtents.y) &&
                            std::isfinite(b.halfExtents.z);
        // A box covers 12 triangles, two for each of its six faces, and all of them must exist.
        if (!finite || b.firstTriangle + 12 > tris || !m.roomFor(1)) continue;  // left to the mesh path
        // Claimed triangles are skipped by the mesh pass, otherwise the same faces would be in the
        // world twice.
        for (std::size_t t = b.firstTriangle; t < b.firstTriangle + 12; ++t) ofBox[t] = true;
        // A layer outside the valid range falls back to 0, as it does for triangles below.
        const int layer = b.layer < 0 || b.layer >= kLayerCount ? 0 : b.layer;
        auto s = std::make_unique<StaticMesh>();
        s->box = true;
        s->halfExtents = btVector3(std::fabs(b.halfExtents.x), std::fabs(b.halfExtents.y), std::fabs(b.halfExtents.z));
        // Bullet builds its rotation from a unit quaternion, so the level's one is normalized
        // first.
        s->pose = btTransform(bt(b.rotation.normalized()), bt(b.center));
        auto shape = std::make_unique<btBoxShape>(s->halfExtents);
        shape->setMargin(0.0f);  // level faces exactly where the level puts them
        s->shape = std::move(shape);
        s->standIn = standInAt(b.firstTriangle);
        addStatic(m, std::move(s), layer);
    }
    for (std::size_t t = 0; t < tris; ++t) {
        if (ofBox[t]) continue;
        const int* ix = &g.indices[t * 3];
        // Must run before grouping: the loop that builds the meshes reads g.vertices with these
        // indices and has no check of its own.
        if (!validTriangle(ix, nv)) continue;
        // The layer list may be shorter than the triangle list; triangles without an entry go on
        // layer 0.
        int layer = t < g.triangleLayers.size() ? g.triangleLayers[t] : 0;
        if (layer < 0 || layer >= kLayerCount) layer = 0;
        byLayer[{layer, standInPiece[t]}].push_back(t);
    }
    for (auto& [key, list] : byLayer) {
        // When the world is full the remaining groups are left out, while those already added
        // stay. The map is sorted, so lower layers go in first.
        if (!m.roomFor(1)) return;
        const int layer = key.first;
        auto s = std::make_unique<StaticMesh>();
        // The piece is part of the group's key, so the first triangle speaks for the whole list.
        s->standIn = standInAt(list.front());
        // Long triangles are split: Bullet's contacts between small boxes and very large
        // triangles jitter and sink.
        std::vector<std::array<Vec3, 3>> work;
        // `work` is a stack: each triangle is taken off, and if it is too large its two halves go
        // back on, until only small ones are left and the stack is empty for the next.
        for (std::size_t t : list) {
            work.push_back({g.vertices[static_cast<std::size_t>(g.indices[t * 3])],
                            g.vertices[static_cast<std::size_t>(g.indices[t * 3 + 1])],
                            g.vertices[static_cast<std::size_t>(g.indices[t * 3 + 2])]});
            while (!work.empty()) {
                auto tri = work.back();
                work.pop_back();
                int longest = 0;
                float best = -1;
                for (int e = 0; e < 3; ++e) {
                    const float len = (tri[(e + 1) % 3] - tri[e]).sqrLength();
                    if (len > best) {
                        best = len;
                        longest = e;
                    }
                }
                // Compares squared lengths: an edge of 6 gives 36, above 16, and is cut into two
                // of 3.
                if (best > kMaxStaticEdge * kMaxStaticEdge) {
                    const Vec3 mid = (tri[longest] + tri[(longest + 1) % 3]) * 0.5f;
                    auto a = tri, b = tri;
                    // With edge AB longest and M its middle, ABC becomes AMC and MBC.
                    a[(longest + 1) % 3] = mid;  // keeps the winding
                    b[longest] = mid;
                    work.push_back(a);
                    work.push_back(b);
                    continue;
                }
                for (const Vec3& v : tri) {
                    // Three floats make one vertex, so size / 3 is the index of the one about to
                    // be added. Triangles share no vertices: the first uses 0, 1, 2 and the next
                    // 3, 4, 5.
                    s->indices.push_back(static_cast<int>(s->vertices.size() / 3));
                    s->vertices.insert(s->vertices.end(), {v.x, v.y, v.z});
                }
            }
        }
        // Built only after the last vertex is in. The mesh shape keeps a bare pointer to this
        // array, so both live in the same StaticMesh.
        s->array = triangleArray(s->indices, s->vertices);
        s->shape = std::make_unique<btBvhTriangleMeshShape>(s->array.get(), true);
        addStatic(m, std::move(s), layer);
    }
}

void PhysicsWorld::addStaticBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layer) {
    StaticGeometry g;
    g.addBox(center, halfExtents, rotation, layer);
    addStaticGeometry(g);
}

// Each call builds meshes of its own, even for a layer that already has one, so one large call
// needs fewer Bullet objects than many small ones.
void PhysicsWorld::addStaticMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices, int layer) {
    StaticGeometry g;
    g.addMesh(vertices, indices, layer);
    addStaticGeometry(g);
}

void PhysicsWorld::clearStaticGeometry() {
    BulletWorld& m = *impl_;
    for (auto& s : m.statics) {
        // Open contacts are dropped by entry while the entry still exists, then both worlds let go
        // of their objects. Only after that may the clear below free the memory they pointed to.
        m.dropContactsOf(&s->entry);
        m.world->removeCollisionObject(s->full.get());
        m.qworld->removeCollisionObject(s->query.get());
    }
    m.statics.clear();
}

}  // namespace platform
