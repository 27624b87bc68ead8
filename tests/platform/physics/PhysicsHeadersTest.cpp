// What game code may reach through the physics headers: queries and settings, not the frame's
// hooks, the components' calls or the handles behind them. Checked when this file compiles.
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

template <class W>
concept CanRunFrameHooks = requires(W& w, SceneObject& o) {
    w.duringPhysicsStep(0.02f);
    w.endOfPhysicsStep();
    w.objectActiveChanged(o);
};
template <class W>
concept CanReachInternals = requires(W& w) {
    w.impl_;
};
template <class C>
concept HasHandle = requires(C& c) {
    c.physicsHandle_;
};
template <class C>
concept CanMarkChanged = requires(C& c) {
    c.changed();
};
template <class W>
concept CanQuery = requires(W& w, RaycastHit& hit) {
    w.raycast(Vec3{}, Vec3{}, hit);
    w.overlapSphere(Vec3{}, 1.0f);
    w.syncTransforms();
    w.layerMatrix();
};

static_assert(CanQuery<PhysicsWorld>, "the game's calls stay public");
static_assert(!CanRunFrameHooks<PhysicsWorld>, "the frame's hooks are the runtime's, not the game's");
static_assert(!CanReachInternals<PhysicsWorld>);
static_assert(!HasHandle<Collider> && !HasHandle<SphereCollider> && !HasHandle<CharacterCapsule>);
static_assert(!HasHandle<Rigidbody> && !HasHandle<FixedJoint>);
static_assert(!CanMarkChanged<BoxCollider>, "only the colliders' own setters mark a change");

}  // namespace
