/*
 * Compares the body's position with the one stored a step earlier and casts a ray over the gap
 * when it is large. The thresholds are measured once at the start, so a later change of the
 * collider's size is not noticed. After enabling, one step only stores the position.
 */
#include "weapons/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Corvane {

void DontGoThroughThings::onStart() {
    myRigidbody = object().getComponent<platform::Rigidbody>();
    myCollider = object().getComponent<platform::Collider>();
    if (!myRigidbody || !myCollider) return;
    previousPosition = myRigidbody->position();
    remeasure_ = false;
    const platform::Vec3 e = myCollider->boundsExtents();
    minimumExtent = std::min({e.x, e.y, e.z});
    // A smallest half-extent of 0.5 with skinWidth 0.1 gives 0.45.
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::onEnable() { remeasure_ = true; }

void DontGoThroughThings::onPhysicsStep() {
    if (!myRigidbody) return;
    if (remeasure_) {
        remeasure_ = false;
        previousPosition = myRigidbody->position();
        return;
    }
    const platform::Vec3 m = myRigidbody->position() - previousPosition;
    const float sqrMove = m.sqrLength();
    // Comparing squares saves the root for slow bodies, and passing the test means the move is not
    // zero, so m / move is defined.
    if (sqrMove > sqrMinimumExtent) {
        const float move = std::sqrt(sqrMove);
        platform::RaycastHit hit;
        auto& physics = world().service<platform::PhysicsWorld>();
        // Rays do not report triggers, so the hit is the first solid thing crossed.
        if (physics.raycast(previousPosition, m, hit, move, layerMask.value) && !(hit.collider && hit.collider->isTrigger))
            myRigidbody->setPosition(hit.point - (m / move) * partialExtent);
    }
    // Read again after a possible correction, so the next ray starts where the body was put.
    previousPosition = myRigidbody->position();
}

}  // namespace Corvane
