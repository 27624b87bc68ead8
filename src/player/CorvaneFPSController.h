#pragma once
// CorvaneFPSController: the player (the object tagged "Player"). Owns the input record, the
// locomotion settings and the health record; moves the character capsule from the input record,
// decides the locomotion state, applies jumping, gravity, crouching and landing, and carries out
// the visible side of damage, healing and death. Other parts reach it through Instance.
//
// Lifecycle:
// - onCreate: Instance = this (the last controller created is the scene's).
// - onStart: Initialize() wires the capsule, the main camera, the camera controller among the
//   children, starts the footstep loop, initialises health and its display. Needs
//   gc_StateManager::Instance and HealthDisplay::Current (the HUD's gc_PlayerHealthManager) to
//   exist (both register at creation).
// - onFrame: Inputs.HandleInputs(), then ManagePlayerStates().
// - onAfterUpdate: HandleCorvane() (Move then Crouch, unless lockMovement). The state machine of
//   a frame therefore sees the previous frame's movement.
// - Die() disables this component; routines already started on it keep running.
// - onDestroy: Instance reads as none.
#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "platform/physics/CharacterCapsule.h"
#include "player/CorvaneFPSInputs.h"
#include "player/Locomotion.h"
#include "player/PlayerHealth.h"

namespace Corvane {

class CameraController;

class CorvaneFPSController : public platform::Component {
public:
    CorvaneFPSInputs Inputs;
    Corvane::Locomotion Locomotion;
    PlayerHealth Health;
    bool lockMovement = false;                      // skips the after-update movement step (moving and crouch height)
    platform::Ref<CameraController> camController;  // first CameraController among the children
    platform::Ref<platform::SceneObject> _camera;   // the main camera; its vectors steer movement
    platform::Vec3 moveDir;  // velocity command; x and z rebuilt every step, y carries jump/gravity
    bool wasGrounded = false;
    bool Walking = true;     // run input off (set in every movement step)
    bool Jumping = false;    // from a jump until the next landing
    float fallTimer = 0.0f;  // seconds off the ground since the last landing (rising included)
    platform::Ref<platform::CharacterCapsule> charController;
    static inline platform::SceneInstance<CorvaneFPSController> Instance;
    // Editor display state of the property sheet; no effect at run time.
    int propertyTab = 0;
    bool showInputs = false;
    bool showLocomotion = false;
    bool showHealth = false;

    void Initialize();
    void HandleCorvane();
    void Move();
    void Crouch();
    void Jump();
    void ManagePlayerStates();
    void HealthkitPickup(int amount);
    void TakeDamageEffect();
    // The death sequence. It runs once per life: later calls (a dead player keeps being hit by
    // bullets, rockets and blasts) do nothing, so the death sound, death camera, HUD fade and
    // game-over screen are not restarted.
    void Die();
    bool deathSequenceStarted() const { return deathStarted_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onAfterUpdate() override;
    void onDestroy() override;

    PLATFORM_TYPE(CorvaneFPSController) {
        FIELD(Inputs);
        FIELD(Locomotion);
        FIELD(Health);
        FIELD(lockMovement);
        FIELD(_camera, platform::kRuntime);
        FIELD(moveDir, platform::kRuntime);
        FIELD(wasGrounded, platform::kRuntime);
        FIELD(Walking, platform::kRuntime);
        FIELD(Jumping, platform::kRuntime);
        FIELD(fallTimer, platform::kRuntime);
        FIELD(charController, platform::kRuntime);
        FIELD(propertyTab);
        FIELD(showInputs);
        FIELD(showLocomotion);
        FIELD(showHealth);
        // Callable from designer-bound events and the runner's console (a tester's heal or death).
        OPERATION(HealthkitPickup);
        OPERATION(TakeDamageEffect);
        OPERATION(Die);
    }

private:
    bool deathStarted_ = false;
};

// The movement speed of one step: run or walk, crouch wins, plus the speed boost.
float movementSpeed(const Locomotion& locomotion, bool runInput, bool crouchInput, float speedBoost);

// The locomotion state of one evaluation on the ground or in the air (landing excluded):
// keeps `previous` where no rule applies.
PlayerStates locomotionState(bool grounded, float speed, bool walking, bool crouching, PlayerStates previous);

}  // namespace Corvane
