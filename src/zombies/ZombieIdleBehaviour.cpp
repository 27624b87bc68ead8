/*
 * Holds a zombie still and counts its waiting time, one step per call of Idle. Initialize must
 * come first, since Idle dereferences the brain.
 */
#include "zombies/ZombieIdleBehaviour.h"

#include "platform/World.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

void ZombieIdleBehaviour::Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim) {
    linkRecord(*this, mgr, nav, anim);
    if (anim) anim->setFloat("idleAnimation", idleAnimation);
}

void ZombieIdleBehaviour::Idle() {
    MorvidZombieStateManager& brain = *_stateManager;
    if (auto* agent = _MorvidAgent.get()) agent->setStopped(true);
    easeWalkBlend(brain.Locomotion, _animator.get(), 0.0f, idleTransitionDuration, brain.world().time().delta());
    // The blend takes several steps to ease out, and its root motion would keep moving the zombie
    // meanwhile.
    if (auto* anim = _animator.get()) anim->applyRootMotion = false;
    brain.chaseBehaviour.currentChasingTargetTag.clear();
    brain.chaseBehaviour.targetPosition.reset();
    // The sum can pass PatrolDelay by less than one step, and then stays.
    if (brain._globalDelayTimer < brain.patrolBehaviour.PatrolDelay)
        brain._globalDelayTimer += brain.world().time().delta();
}

}  // namespace Morvid
