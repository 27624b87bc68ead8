#pragma once
// Private to the physics area: the Bullet objects behind colliders, bodies and level geometry.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/GeometryStandIn.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform::physics_detail {

struct ColliderData;
struct BodyData;

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

enum class EntryKind : std::uint8_t { Collider, Body, Static };

// The user pointer of every Bullet collision object of ours.
struct StaticMesh;
struct Entry {
    EntryKind kind = EntryKind::Collider;
    ColliderData* collider = nullptr;
    BodyData* body = nullptr;
    const StaticMesh* level = nullptr;  // level geometry
    LayerMask layers = 0;               // layers of the solid or trigger parts
    LayerMask collidesWith = 0;         // from the layer matrix
    bool mover = false;                 // has a body or is a capsule
    bool dynamic = false;               // a simulated (non-kinematic) body
    bool trigger = false;
    const void* owner = nullptr;  // body or capsule whose parts never touch each other
    std::uint64_t seq = 0;        // ordering key for contacts
};

// The shape a collider is built as (Signature::type).
enum ShapeType { kSphere = 0, kBox = 1, kCapsule = 2, kMesh = 3, kCharacter = 4 };

// Three exact components (Vec3's == is tolerant; a rebuild must follow any change).
struct Axes {
    float x = 0, y = 0, z = 0;
    bool operator==(const Axes&) const = default;
};

// The fields of a collider that game code may write plainly, as the mirror last took them, and
// its shape type. Small on purpose: the sync compares them for every collider.
struct ColliderFields {
    Axes center;
    Axes size;                     // box
    float radius = 0, height = 0;  // sphere, capsule, character
    int direction = 0;             // capsule
    std::uint32_t meshVertexCount = 0, meshIndexCount = 0;
    std::array<float, 2> meshFingerprint{};  // the first and last vertex, mixed: a cheap content check
    bool trigger = false;
    std::uint8_t type = 0;  // ShapeType
    // Always true in what fieldsOf() gives: a snapshot set to false matches no collider, so the
    // collider is looked at (built) at the next sync whatever its fields.
    bool taken = true;
    bool operator==(const ColliderFields&) const = default;
};

// The fields of `c`, built as shape type `type`.
ColliderFields fieldsOf(const Collider& c, int type);

// What a collider was built from; a difference means rebuild.
struct Signature {
    int type = -1;
    float radius = 0;   // sphere, capsule, character
    float height = 0;   // capsule, character
    int direction = 0;  // capsule axis: 0 x, 1 y, 2 z
    Axes size;          // box
    std::size_t meshVertexCount = 0, meshIndexCount = 0;
    std::array<float, 2> meshFingerprint{};  // the first and last vertex, mixed: a cheap content check
    Axes scale;  // the object's lossy scale (1 for the character capsule, which never scales)
    bool trigger = false;
    int layer = 0;
    const void* attached = nullptr;
    bool operator==(const Signature&) const = default;
};

// A sphere signature's scaled radius: the largest scale component counts.
inline float sphereRadius(const Signature& s) {
    return s.radius * std::max({std::fabs(s.scale.x), std::fabs(s.scale.y), std::fabs(s.scale.z)});
}

// A capsule (or character) signature's axis (0 x, 1 y, 2 z) and its scale along and across it.
struct CapsuleAxis {
    int dir;
    float along, across;
};
inline CapsuleAxis capsuleAxis(const Signature& s) {
    const float sx = std::fabs(s.scale.x), sy = std::fabs(s.scale.y), sz = std::fabs(s.scale.z);
    const int dir = s.type == kCharacter ? 1 : std::clamp(s.direction, 0, 2);
    const float along = dir == 0 ? sx : dir == 1 ? sy : sz;
    const float across = dir == 0 ? std::max(sy, sz) : dir == 1 ? std::max(sx, sz) : std::max(sx, sy);
    return {dir, along, across};
}

// The ShapeType a collider is built as.
int shapeTypeOf(const Collider& c);

struct ColliderData {
    Collider* collider = nullptr;
    CharacterCapsule* capsule = nullptr;  // when the collider is a capsule
    std::uint64_t seq = 0;
    std::size_t slot = 0;  // index in BulletWorld::colliders
    bool active = false;   // enabled and in the world
    bool built = false;
    Signature sig;
    bool zero = false;  // zero size: touches nothing
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> object;      // standalone
    std::unique_ptr<btCollisionObject> staticCopy;  // in the static query world
    Entry entry;
    BodyData* owner = nullptr;  // part of this body's compound
    Rigidbody* attached = nullptr;
    std::uint64_t attachedStamp = ~0ull;
    const SceneObject* parentSeen = nullptr;  // a new parent means a new body may own it
    int type = -1;
    std::uint64_t poseSeen = ~0ull;
    // Capsules: the pose and shape their last move left them in, out of level geometry. Level
    // geometry never moves, so while both are unchanged a move need not test it for overlap.
    std::uint64_t settledPose = ~0ull;
    Signature settledSig;
    int openContacts = 0;  // in BulletWorld::open
    Axes centerSeen;       // the local offset its Bullet objects were placed with
};

// What the sync compares to find the colliders that changed, kept side by side for all of them
// (BulletWorld::watches, by slot): a sync over many colliders that did not change reads one cache
// line of these and each collider's own fields; the objects' part only when some object moved or
// changed layer.
struct alignas(64) ColliderWatch {
    const Collider* collider = nullptr;  // null: an empty slot, or a collider out of the world
    ColliderFields fields;
};
static_assert(sizeof(ColliderWatch) == 64, "one cache line per collider");
struct ObjectWatch {
    const SceneObject* object = nullptr;  // null as long as the collider is not watched
    const SceneObject* parent = nullptr;
    std::uint64_t pose = ~0ull;
    int layer = -1;
};

// The Entry behind a Bullet object of ours (null for none).
inline const Entry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<const Entry*>(o->getUserPointer()) : nullptr;
}

// Whether a triangle's three indices all name one of the nv vertices.
inline bool validTriangle(const int* ix, int nv) {
    return ix[0] >= 0 && ix[0] < nv && ix[1] >= 0 && ix[1] < nv && ix[2] >= 0 && ix[2] < nv;
}

// Bullet's view of triangles kept as three indices per triangle and three scalars per vertex;
// the vectors must outlive it.
inline std::unique_ptr<btTriangleIndexVertexArray> triangleArray(std::vector<int>& indices,
                                                                 std::vector<btScalar>& vertices) {
    return std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
}

struct BodyData {
    Rigidbody* rb = nullptr;
    bool active = false;
    bool dirty = true;
    bool inWorld = false;
    bool single = false;  // the body uses its one part's shape instead of the compound
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderData*> members;  // by seq
    std::vector<ColliderData*> riders;   // colliders whose attached body this is
    // Shapes of parts that left; the compound refers to them until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    Entry entry;
    std::uint64_t poseWritten = ~0ull;
    std::uint64_t membersPose = ~0ull;
    Vec3 stepStartVelocity;
    // Parameters the Bullet body was made with.
    float mass = -1;
    bool kinematic = false, gravity = true;
    float drag = -1, angularDrag = -1;
    CollisionDetection ccd = CollisionDetection::Discrete;
};

// Changes whenever one of the body's parts moved (the sum of their pose versions).
inline std::uint64_t membersPoseOf(const BodyData& b) {
    std::uint64_t mp = 0;
    for (ColliderData* m : b.members) mp += m->collider->object().poseVersion();
    return mp;
}

struct JointData {
    FixedJoint* joint = nullptr;
    std::unique_ptr<btFixedConstraint> constraint;
    BodyData* a = nullptr;
    BodyData* b = nullptr;
};

// A piece of level geometry: a triangle mesh, or a box (rays from inside a box pass through it,
// as they do through a mesh's faces seen from behind).
struct StaticMesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btCollisionShape> shape;
    bool box = false;
    btVector3 halfExtents{0, 0, 0};
    btTransform pose = btTransform::getIdentity();
    std::unique_ptr<btCollisionObject> full, query;
    Entry entry;
    Ref<GeometryStandIn> standIn;  // the piece's stand-in object, when it has one
};

// The stand-in of the level geometry behind an entry (null for anything else, or once gone).
inline GeometryStandIn* standInOf(const Entry* e) {
    return e && e->kind == EntryKind::Static && e->level ? e->level->standIn.get() : nullptr;
}

// The state behind a PhysicsWorld: the Bullet worlds and the mirror of colliders, bodies and
// joints. Components reach it through worldOf(); the service's phases run on it.
struct BulletWorld {
    explicit BulletWorld(Runtime& r);
    ~BulletWorld();

    Runtime& runtime;
    LayerMatrix matrix;
    std::uint64_t matrixVersionSeen = ~0ull;
    Vec3 gravity{0, -9.81f, 0};

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    // The static query world (sight rays): level geometry and body-less solid colliders.
    std::unique_ptr<btCollisionConfiguration> qconfig;
    std::unique_ptr<btCollisionDispatcher> qdispatcher;
    std::unique_ptr<btOverlappingPairCache> qpairs;
    std::unique_ptr<btDbvtBroadphase> qbroadphase;
    std::unique_ptr<btCollisionWorld> qworld;

    std::vector<std::unique_ptr<ColliderData>> colliders;  // by seq; empty slots of destroyed ones
    std::vector<ColliderWatch> watches;                    // by slot, as colliders
    std::vector<ObjectWatch> objectWatches;                // by slot, as colliders
    std::size_t emptySlots = 0;
    // Static colliders are in the broadphase but not in the world's object list, so Bullet's
    // per-object loops of each step run over the movers only; they count against the limit still.
    int unlisted = 0;
    std::vector<std::unique_ptr<BodyData>> bodies;
    std::vector<std::unique_ptr<JointData>> joints;
    std::vector<std::unique_ptr<StaticMesh>> statics;
    std::uint64_t nextSeq = 1;
    std::uint64_t topology = 1;  // bumped when bodies come and go or objects change activity
    bool structuralDirty = true;
    // Colliders or bodies came, went or changed activity: a collider the sync looks at finds its
    // body again.
    void topologyChanged() {
        structuralDirty = true;
        ++topology;
    }
    // The colliders whose body may have changed are looked at by the next sync: those below an
    // object that got a body or a capsule, and the riders of a body that went.
    void reattach(ColliderData& d);
    void reattachBelow(const SceneObject& o);
    bool overflowLogged = false;
    bool roomFor(int objects);
    std::uint64_t syncFrame = ~0ull, syncStep = ~0ull;
    std::uint64_t posesSeen = ~0ull;  // Runtime::poseChanges() when the mirror last took the poses
    // What the last scan of the watches saw: the runtime's object stamps.
    std::uint64_t objectsSeen = ~0ull;
    std::vector<std::size_t> changedSlots;  // the scan's result, kept for its capacity
    std::vector<std::size_t> byRank;        // the same in join order, for a sync after joins

    // Contacts of the previous step: key = (seq low, seq high).
    struct Contact {
        const void* a = nullptr;  // ColliderData* or StaticMesh Entry*
        const void* b = nullptr;
        bool aStatic = false, bStatic = false;
        bool trigger = false;
        Vec3 point, normal;  // normal points from b to a
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, Contact> open;

    ColliderData* data(const Collider& c) const;
    BodyData* data(const Rigidbody& b) const;

    // The components' calls.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);   // disabled: leaves contacts silently
    void destroyCollider(Collider& c);  // frees the handle
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void destroyBody(Rigidbody& b);
    unsigned moveCapsule(CharacterCapsule& capsule, Vec3 displacement);
    void addJoint(FixedJoint& j);
    void removeJoint(FixedJoint& j);

    void sync();         // structure, shapes and poses
    void syncForStep();  // the same, leaving the bounds to the step
    bool stepping = false;
    void syncIfStale();  // for queries: everything once per frame and step, moved objects since
    void syncMoved();    // the colliders and bodies whose objects moved
    void syncCollider(ColliderData& d);  // and watches it as it now is
    void applyCollider(ColliderData& d);
    void watch(const ColliderData& d);
    void unwatch(std::size_t slot);
    void unbuild(ColliderData& d);  // to be built again at the next sync
    void collectChanged();         // into changedSlots, in slot order
    void addToWorld(ColliderData& d);
    void removeFromWorld(ColliderData& d);
    void syncBody(BodyData& b);
    void rebuildCollider(ColliderData& d, const Signature& s);
    void detachCollider(ColliderData& d);
    void rebuildBody(BodyData& b);
    void syncJoints();
    void removeJointsOf(BodyData& b);
    void refreshFilters();
    Rigidbody* findAttached(Collider& c) const;
    btTransform colliderPose(const Collider& c) const;
    void dropContactsOf(const void* side);  // level geometry's or a collider's
    void dropContactsOf(ColliderData& d);
    void countContact(const Contact& c, int delta);    // the open-contact counts of its colliders
    void setAttached(ColliderData& d, Rigidbody* rb);  // keeps the bodies' riders
    ColliderData* resolve(const btCollisionObject* o, int index) const;
};

// The one door to the private parts of the service and the components.
struct Access {
    static BulletWorld& of(PhysicsWorld& w) { return *w.impl_; }
    static void* handle(const Collider& c) { return c.physicsHandle_; }
    static void* handle(const Rigidbody& b) { return b.physicsHandle_; }
    static void* handle(const FixedJoint& j) { return j.physicsHandle_; }
    static void setHandle(Collider& c, void* h) { c.physicsHandle_ = h; }
    static void setHandle(Rigidbody& b, void* h) { b.physicsHandle_ = h; }
    static void setHandle(FixedJoint& j, void* h) { j.physicsHandle_ = h; }
};

inline ColliderData* dataOf(const Collider& c) { return static_cast<ColliderData*>(Access::handle(c)); }
inline BodyData* dataOf(const Rigidbody& b) { return static_cast<BodyData*>(Access::handle(b)); }
inline JointData* dataOf(const FixedJoint& j) { return static_cast<JointData*>(Access::handle(j)); }
inline ColliderData* BulletWorld::data(const Collider& c) const { return dataOf(c); }
inline BodyData* BulletWorld::data(const Rigidbody& b) const { return dataOf(b); }

// Whether the entry moves with a simulated (non-kinematic) body: the body itself, or one of the
// triggers that follow it.
inline bool onSimulatedBody(const Entry* e) {
    if (!e) return false;
    if (e->dynamic) return true;
    if (e->kind != EntryKind::Collider || !e->collider || !e->collider->attached) return false;
    const auto* b = dataOf(*e->collider->attached);
    return b && b->inWorld && !b->kinematic;
}

// The physics state of the component's runtime, or null when it has no physics service.
BulletWorld* worldOf(const Component& c);

}  // namespace platform::physics_detail
