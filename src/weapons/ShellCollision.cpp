/*
 * Frees a casing in two independent steps, a timed one that hands its body to the simulation and a
 * contact that cuts its tie to the parent.
 */
#include "weapons/ShellCollision.h"

#include "platform/SceneObject.h"
#include "platform/physics/Colliders.h"

namespace Corvane {

void ShellCollision::onStart() { startRoutine(release()); }

platform::Routine ShellCollision::release() {
    co_await platform::waitSeconds(0.2);
    // The body is looked up after the wait, so no pointer is held across it.
    if (auto* body = object().getComponent<platform::Rigidbody>()) body->setKinematic(false);
}

void ShellCollision::onCollisionEnter(const platform::Collision& collision) {
    if (collision.object && collision.object->getComponent<ShellCollision>()) return;
    object().setParent(nullptr, true);
}

void ShellCollision::ApplyForce(platform::Vec3 /*point*/, float /*f*/) {
    if (auto* body = object().getComponent<platform::Rigidbody>()) body->addForce(object().right() * 1.0f);
}

}  // namespace Corvane
