// The brain's contacts and animation callbacks: hearing, arrivals, food, the last known
// position, the root-motion hand-over and the head look.
#include "platform/World.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/SpawnHelper.h"

namespace Morvid {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kAwarenessTag = "AwarenessTrigger";
constexpr float kTurningAgentSpeed = 0.1f;
}  // namespace

// Nothing is heard, reached or eaten while a barricade is under attack or when the zombie carries
// a SpawnHelper. The remaining checks are independent, so one contact may match several.
void MorvidZombieStateManager::onTriggerEnter(platform::Collider& other) {
    if (attackBehaviour.isAttackingBarricades || carriesSpawnHelper()) return;
    platform::SceneObject& o = other.object();
    if (o.compareTag(kAwarenessTag)) {
        const std::string& following = chaseBehaviour.currentChasingTargetTag;
        // A zombie already following the player ignores noises outright, before CanChaseThisTarget
        // could compare priorities.
        if (following != kPlayerTag && following != o.tag()) chaseBehaviour.CanChaseThisTarget(&o);
    }
    // A held food source suppresses arrivals, because OnDestinationReached would drop the walk to
    // the food into Idle.
    if (o.compareTag(kDestinationTag) && !eatingBehaviour.currentFoodSource) OnDestinationReached();
    if (eatingBehaviour.currentFoodSource == &o && !dead()) currentZombieState = ZombieStates::Eating;
}

void MorvidZombieStateManager::onTriggerLeave(platform::Collider& other) {
    SetLastPlayerPositionVector(&other.object());
}

// The state itself is not changed here: Chase simply walks on to the marker. The marker carries
// the destination tag, so touching it ends the chase through onTriggerEnter.
void MorvidZombieStateManager::SetLastPlayerPositionVector(platform::SceneObject* p) {
    platform::SceneObject* marker = chaseBehaviour.lastPlayerPosition.get();
    if (!marker || !p) return;
    if (!p->compareTag(kPlayerTag) && !p->compareTag(kAwarenessTag)) return;
    const std::string& following = chaseBehaviour.currentChasingTargetTag;
    if (following != kPlayerTag && following != kAwarenessTag) return;
    // With no tag stored, a second leave contact returns above, and CanChaseThisTarget accepts the
    // next target without a priority comparison.
    chaseBehaviour.currentChasingTargetTag.clear();
    marker->setPosition(p->position());
    chaseBehaviour.targetPosition = marker;
    marker->setActive(true);
}

void MorvidZombieStateManager::OnDestinationReached() {
    world().log().info("Destination Reached");
    if (auto* agent = Locomotion.MorvidAgent.get()) agent->setStopped(true);
    // IdentifyStates compares this timer with PatrolDelay, so zeroing it starts the idle wait
    // again.
    _globalDelayTimer = 0.0f;
    if (platform::SceneObject* marker = chaseBehaviour.lastPlayerPosition.get()) marker->setActive(false);
    patrolBehaviour.resetPath = true;
    if (!dead()) currentZombieState = ZombieStates::Idle;
}

void MorvidZombieStateManager::onRootMotion() {
    platform::NavAgent* agent = Locomotion.MorvidAgent.get();
    platform::Animator* anim = _animator.get();
    if (!agent || !anim) return;
    if (currentZombieState != ZombieStates::Patrolling && currentZombieState != ZombieStates::Chasing) return;
    // The turn animation plays almost on the spot, so its root motion must not set the agent's
    // speed.
    if (anim->getBool("ZombieIsTurning")) {
        agent->speed = kTurningAgentSpeed;
        return;
    }
    anim->applyRootMotion = true;
    const float dt = world().time().delta();
    // Distance moved divided by time gives speed: 0.03 over 0.02 s is 1.5. A zero delta keeps the
    // previous speed and avoids the division.
    if (dt > 0.0f) agent->speed = (anim->deltaPosition() / dt).length();
}

void MorvidZombieStateManager::onIkPass(int) {
    platform::Animator* anim = _animator.get();
    platform::SceneObject* target = chaseBehaviour.targetPosition.get();
    if (!anim || !target || !chaseBehaviour.useHeadTrack) return;
    if (currentZombieState != ZombieStates::Chasing && currentZombieState != ZombieStates::Attacking) return;
    // The look point is one unit above the target's origin.
    anim->setLookAtPosition(target->position() + platform::Vec3::up());
    anim->setLookAtWeight(1.0f);
}

}  // namespace Morvid
