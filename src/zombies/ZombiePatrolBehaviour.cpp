/*
 * Drives a zombie along its waypoints, one step per call of Patrol. A call steers first, then
 * returns early while the agent is under way, and otherwise sends it to the next waypoint or adds
 * to the brain's delay timer, which Idle also advances. Initialize must come first, since Patrol
 * reads the brain before any check.
 */
#include "zombies/ZombiePatrolBehaviour.h"

#include "platform/World.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

void ZombiePatrolBehaviour::Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav,
                                       platform::Animator* anim) {
    linkRecord(*this, mgr, nav, anim);
}

float ZombiePatrolBehaviour::GetAngle(platform::Vec3 from, platform::Vec3 to, platform::Vec3 up) {
    return signedHeadingAngle(from, to, up);
}

void ZombiePatrolBehaviour::Patrol() {
    MorvidZombieStateManager& brain = *_stateManager;
    WaypointsPath* path = PatrolPath.get();
    if (brain.currentZombieState != ZombieStates::Patrolling || !path || path->waypoints.empty()) return;
    platform::NavAgent* agent = _MorvidAgent.get();
    if (!agent) return;
    const float dt = brain.world().time().delta();
    platform::Animator* anim = _animator.get();
    const platform::SceneObject& self = brain.object();

    // 1. Steering while a path exists: turn on the spot or walk.
    if (agent->hasPath()) {
        agent->setStopped(false);
        const bool turning = anim && anim->getBool("ZombieIsTurning");
        if (!turning && !brain.offmeshBehaviour.isTraversing) {
            // With a threshold of 65, an error of 80 asks for a right turn and one of 60 lets the
            // zombie walk on. A desired velocity of zero counts as no error.
            const float a = GetAngle(self.forward(), agent->desiredVelocity(), self.up());
            if (int turn = turnRequest(a, brain.Locomotion.PatrolAngleThreshold, brain.Locomotion.useTurnOnSpot)) {
                if (anim) anim->setInteger("ZombieTurn", turn);
            } else {
                easeWalkBlend(brain.Locomotion, anim, PatrolAnimation, 5.0f, dt);
            }
        }
    }
    // 2. Still walking?
    if (agent->remainingDistance() > agent->stoppingDistance &&
        agent->pathStatus() == platform::NavPathStatus::Complete && !agent->isPathStale() && !resetPath)
        return;
    // An agent that still moves along its path inside the stopping distance is left alone as well.
    if (agent->hasPath() && agent->velocity() != platform::Vec3::zero() && !resetPath) return;
    // 3. Next waypoint once the delay is over, or count the wait.
    if (PatrolDelay <= brain._globalDelayTimer || resetPath) {
        currentWaypoint = nextWaypoint;
        const int count = static_cast<int>(path->waypoints.size());
        // An index past the end of the list, or an unset waypoint, sets no destination, yet the
        // index still moves on below.
        if (nextWaypoint >= 0 && nextWaypoint < count)
            if (platform::SceneObject* wp = path->waypoints[static_cast<std::size_t>(nextWaypoint)].get())
                agent->setDestination(wp->position());
        // With three waypoints the order is 0, 1, 2, 0.
        nextWaypoint = nextWaypoint < count - 1 ? nextWaypoint + 1 : 0;
        resetPath = false;
    } else {
        brain._globalDelayTimer += dt;
    }
}

}  // namespace Morvid
