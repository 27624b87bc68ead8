#pragma once
// MorvidZombieStateManager: the zombie's brain, on the zombie's root object (tagged
// "MorvidZombie", with a kinematic root body so that its sensor's contacts reach it). It owns one
// record per behaviour, decides the state every physics step and runs that state's behaviour.
//
// Lifecycle:
// - onCreate: the creation steps in order: tag; agent and animator ("LocomotionMirror"); the
//   records' Initialize (idle, patrol, chase with its marker, attack, eating, off-mesh); the
//   sight search routine and the sensor trigger; health and sounds (an audio source is added);
//   a SpawnHelper's target; the ragdoll bodies (made kinematic, their colliders off); every
//   collider of the hierarchy. The attack search and hunger routines start with the attack and
//   eating behaviour; the minimap icon with the minimap.
// - onPhysicsStep: nothing once dead; the motion lock; IdentifyStates then SetState.
// - onTriggerEnter / onTriggerLeave: hearing, arrivals and food (contacts of the sensor and of
//   the zombie's own colliders); a leave sends the zombie to where it last sensed the player.
// - onRootMotion: the walk animation's speed goes to the agent (the agent moves the zombie).
// - onIkPass: the head looks at the target while chasing or attacking.
#include <vector>

#include "SharedTypes.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"
#include "weapons/HitTargets.h"
#include "zombies/DrawGizmos.h"
#include "zombies/MorvidZombieHealth.h"
#include "zombies/MorvidZombieSFX.h"
#include "zombies/ZombieAttackBehaviour.h"
#include "zombies/ZombieChaseTargetBehaviour.h"
#include "zombies/ZombieEatingBehaviour.h"
#include "zombies/ZombieIdleBehaviour.h"
#include "zombies/ZombieLocomotionBehaviour.h"
#include "zombies/ZombieOffMeshBehaviour.h"
#include "zombies/ZombiePatrolBehaviour.h"
#include "zombies/ZombieSightBehaviour.h"

namespace Morvid {

using Corvane::ZombieStates;

inline constexpr const char* kZombieTag = "MorvidZombie";
inline constexpr const char* kChasesStarted = "chases started";

class MorvidZombieStateManager : public Corvane::ZombieHitTarget {
public:
    ZombieStates currentZombieState = ZombieStates::Idle;
    ZombieLocomotionBehaviour Locomotion;
    ZombieIdleBehaviour idleBehaviour;
    ZombiePatrolBehaviour patrolBehaviour;
    ZombieSightBehaviour sightBehaviour;
    ZombieChaseTargetBehaviour chaseBehaviour;
    ZombieAttackBehaviour attackBehaviour;
    ZombieEatingBehaviour eatingBehaviour;
    ZombieOffMeshBehaviour offmeshBehaviour;
    DrawGizmos drawGizmos;
    MorvidZombieHealth ZombieHealthStats;
    MorvidZombieSFX ZombieSFX;
    platform::Ref<platform::Animator> _animator;
    float _globalDelayTimer = 0.0f;  // seconds waited since the last arrival
    std::vector<platform::Ref<platform::Rigidbody>> AllChildRBodies;
    std::vector<platform::Ref<platform::Collider>> AllColliders;
    // Property-sheet display state of the editor; no effect at run time.
    bool locomotionToggle = false, idleToggle = false, patrolToggle = false, sightToggle = false, chaseToggle = false,
         attackToggle = false, healthToggle = false, zSFXToggle = false, gizmoToggle = false, eatingToggle = false,
         offmeshToggle = false;

    void IdentifyStates();
    void SetState();
    void TraverseOffMesh();
    // Sends the zombie to where it last sensed the player (or a noise it follows): the marker.
    void SetLastPlayerPositionVector(platform::SceneObject* p);
    void OnDestinationReached();

    void takeHitDamage(int amount) override { ZombieHealthStats.onDamage(amount); }

    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerLeave(platform::Collider& other) override;
    bool handlesRootMotion() const override { return true; }
    void onRootMotion() override;
    void onIkPass(int layerIndex) override;

    PLATFORM_TYPE(MorvidZombieStateManager) {
        FIELD(currentZombieState);
        FIELD(Locomotion);
        FIELD(idleBehaviour);
        FIELD(patrolBehaviour);
        FIELD(sightBehaviour);
        FIELD(chaseBehaviour);
        FIELD(attackBehaviour);
        FIELD(eatingBehaviour);
        FIELD(offmeshBehaviour);
        FIELD(drawGizmos);
        FIELD(ZombieHealthStats);
        FIELD(ZombieSFX);
        FIELD(_animator, platform::kRuntime);
        FIELD(_globalDelayTimer, platform::kRuntime);
        FIELD(AllChildRBodies, platform::kRuntime);
        FIELD(AllColliders, platform::kRuntime);
        FIELD(locomotionToggle, platform::kPrivate);
        FIELD(idleToggle, platform::kPrivate);
        FIELD(patrolToggle, platform::kPrivate);
        FIELD(sightToggle, platform::kPrivate);
        FIELD(chaseToggle, platform::kPrivate);
        FIELD(attackToggle, platform::kPrivate);
        FIELD(healthToggle, platform::kPrivate);
        FIELD(zSFXToggle, platform::kPrivate);
        FIELD(gizmoToggle, platform::kPrivate);
        FIELD(eatingToggle, platform::kPrivate);
        FIELD(offmeshToggle, platform::kPrivate);
    }

private:
    bool dead() const { return currentZombieState == ZombieStates::Die; }
    bool carriesSpawnHelper() const;
    void collectBodiesAndColliders();
    platform::RoutineHandle traversal_;
};

}  // namespace Morvid
