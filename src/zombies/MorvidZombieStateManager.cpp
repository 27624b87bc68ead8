/*
 * Assembles a zombie at creation and then drives it from the physics step. Each step refreshes the
 * motion lock first; unless that holds, IdentifyStates settles currentZombieState and SetState
 * runs the matching behaviour record. The state is shared, since trigger contacts and the chase
 * record write it too, so IdentifyStates has to leave several states untouched.
 */
#include "zombies/MorvidZombieStateManager.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "zombies/SpawnHelper.h"

namespace Morvid {

bool MorvidZombieStateManager::carriesSpawnHelper() const { return object().getComponent<SpawnHelper>() != nullptr; }

void MorvidZombieStateManager::onCreate() {
    if (auto* stats = world().findService<platform::Stats>()) stats->declare(kChasesStarted);
    // 1-2. Tag, agent and animator.
    object().setTag(kZombieTag);
    // Agent and animator are looked up before the records are initialized, because each record is
    // handed both pointers. Either may be null.
    Locomotion.MorvidAgent = object().getComponent<platform::NavAgent>();
    _animator = object().getComponent<platform::Animator>();
    platform::NavAgent* agent = Locomotion.MorvidAgent.get();
    platform::Animator* anim = _animator.get();
    if (anim) anim->setBool("LocomotionMirror", Locomotion.mirrorLocomotion);
    // 3. The behaviour records.
    idleBehaviour.Initialize(*this, agent, anim);
    patrolBehaviour.Initialize(*this, agent, anim);
    chaseBehaviour.Initialize(*this, agent, anim);
    attackBehaviour.Initialize(*this, agent, anim);
    eatingBehaviour.Initialize(*this, agent, anim);
    offmeshBehaviour.Initialize(*this, agent, anim);
    // 4. Sight and hearing.
    sightBehaviour._stateManager = this;
    startRoutine(sightBehaviour.SightSearch());
    sightBehaviour.CreateSensorTrigger();
    // 6. Health and sounds.
    ZombieHealthStats.Initialize(*this, agent, anim);
    ZombieSFX.Initialize(object());
    // 8. A wave zombie chases its spawner's target.
    if (auto* helper = object().getComponent<SpawnHelper>()) chaseBehaviour.targetPosition = helper->Target;
    // 9-10. Ragdoll bones and colliders.
    collectBodiesAndColliders();
}

void MorvidZombieStateManager::collectBodiesAndColliders() {
    for (platform::Rigidbody* body : object().getComponentsInChildren<platform::Rigidbody>(true)) {
        // The root's own body is skipped so that its collider is not switched off along with the
        // ragdoll's.
        if (&body->object() == &object()) continue;
        AllChildRBodies.emplace_back(body);
        body->setKinematic(true);
        if (auto* collider = body->object().getComponent<platform::Collider>()) collider->setEnabled(false);
    }
    for (platform::Collider* collider : object().getComponentsInChildren<platform::Collider>(true))
        AllColliders.emplace_back(collider);
}

void MorvidZombieStateManager::onPhysicsStep() {
    if (dead()) return;
    ZombieHealthStats.ZombieGotHit();
    // ZombieGotHit has just refreshed both flags, so the lock takes effect in the same step as the
    // animator bool.
    if (ZombieHealthStats.DisableMotion || ZombieHealthStats.cooldown) return;
    IdentifyStates();
    SetState();
}

void MorvidZombieStateManager::IdentifyStates() {
    platform::NavAgent* agent = Locomotion.MorvidAgent.get();
    if (!agent || attackBehaviour.isAttackingBarricades) return;
    // These states are never left from here; other code has to end them.
    if (currentZombieState == ZombieStates::Attacking || currentZombieState == ZombieStates::Eating || dead()) return;
    if (agent->isOnOffMeshLink()) {
        TraverseOffMesh();
        return;
    }
    if (offmeshBehaviour.isTraversing && currentZombieState != ZombieStates::Patrolling) return;
    // Together with the check above, this keeps a chase going whether or not a link is being
    // crossed. It ends elsewhere, for example in OnDestinationReached.
    if (!offmeshBehaviour.isTraversing && currentZombieState == ZombieStates::Chasing) return;
    // A wave zombie without a barricade is sent back to its spawner's target and never reaches the
    // idle and patrol timer below.
    if (auto* helper = object().getComponent<SpawnHelper>(); helper && !attackBehaviour.Barricade) {
        chaseBehaviour.targetPosition = helper->Target;
        currentZombieState = ZombieStates::Chasing;
        return;
    }
    // With a PatrolDelay of 3, a timer of 2.9 gives Idle and 3.1 gives Patrolling; exactly 3
    // leaves the state as it was.
    if (_globalDelayTimer < patrolBehaviour.PatrolDelay)
        currentZombieState = ZombieStates::Idle;
    else if (_globalDelayTimer > patrolBehaviour.PatrolDelay)
        currentZombieState = ZombieStates::Patrolling;
}

void MorvidZombieStateManager::SetState() {
    switch (currentZombieState) {
        case ZombieStates::Idle: idleBehaviour.Idle(); break;
        case ZombieStates::Patrolling: patrolBehaviour.Patrol(); break;
        case ZombieStates::Chasing: chaseBehaviour.Chase(); break;
        // Attacking and eating are run by their behaviours once those exist; Hit and Die run
        // nothing.
        case ZombieStates::Attacking:
        case ZombieStates::Eating:
        case ZombieStates::Hit:
        case ZombieStates::Die: break;
    }
    drawGizmos.DrawAIGizmos(world(), Locomotion.MorvidAgent.get());
}

void MorvidZombieStateManager::TraverseOffMesh() {
    // IdentifyStates calls this on every step it finds the agent on a link, so this flag, once
    // set, prevents another routine from starting.
    if (offmeshBehaviour.hasTraversed) return;
    traversal_ = startRoutine(offmeshBehaviour.Traverse());
}

}  // namespace Morvid
