/*
 * Hooks physics into a runtime: one function installs the physics service unless the runtime
 * already has one, the other adds the collider, body, joint and capsule component types to a
 * registry.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void installPhysicsServices(Runtime& runtime) {
    if (!runtime.findService<PhysicsWorld>()) runtime.install<PhysicsWorld>(runtime);
}

void registerPhysicsComponents(Registry& registry) {
    registry.add<SphereCollider>();
    registry.add<BoxCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<Rigidbody>();
    registry.add<FixedJoint>();
    registry.add<CharacterCapsule>();
}

}  // namespace platform
