// The physics step: sync the mirror, advance Bullet one fixed step, write dynamic poses back.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"

namespace platform {

using namespace physics_detail;

void PhysicsWorld::duringPhysicsStep(float fixedStep) {
    BulletWorld& m = *impl_;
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
    std::vector<ColliderData*> riding;
    for (auto& b : m.bodies) {
        if (!b->active || !b->inWorld || b->kinematic) continue;
        b->membersPose = membersPoseOf(*b);
        for (ColliderData* d : b->riders)
            if (d->active && d->built) riding.push_back(d);
    }
    std::sort(riding.begin(), riding.end(), [](ColliderData* a, ColliderData* b) { return a->seq < b->seq; });
    for (ColliderData* d : riding) {
        if (d->owner) {
            d->poseSeen = d->collider->object().poseVersion();
            m.objectWatches[d->slot].pose = d->poseSeen;
        } else {
            m.syncCollider(*d);
        }
    }
    // The step counter advances after the contacts: mark the world as synced for its new value.
    m.syncFrame = m.runtime.time().frameCount();
    m.syncStep = m.runtime.time().physicsStepCount() + 1;
    m.posesSeen = m.runtime.poseChanges();  // the poses just written back are the mirror's
}
}  // namespace platform
