/*
 * Runs the player: input, movement, locomotion state, health feedback and death. onFrame reads the
 * inputs and then derives the state from the capsule, while onAfterUpdate moves the capsule and
 * sets its height. The two halves share moveDir, Walking and the input flags, and the state is
 * published to gc_StateManager, where the camera's head bob reads it. Initialize must run first,
 * since it finds the capsule without which movement and state tracking return early. Die ends the
 * cycle by disabling the component.
 */
#include "player/CorvaneFPSController.h"

#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/Stats.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CameraController.h"
#include "player/HealthDisplay.h"
#include "player/WeaponInHands.h"
#include "player/gc_StateManager.h"

namespace Corvane {

namespace {
constexpr float kStillSpeed = 0.01f;  // capsule speeds below this count as standing still
constexpr platform::Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
}  // namespace

// Crouching overrides running, and the boost is added to whichever speed was chosen: walk 3, run
// 6, crouch 1.5 and boost 1 give 2.5 with both inputs on.
float movementSpeed(const Corvane::Locomotion& locomotion, bool runInput, bool crouchInput, float speedBoost) {
    float speed = runInput ? locomotion.runSpeed : locomotion.walkSpeed;
    if (crouchInput) speed = locomotion.crouchSpeed;
    return speed + speedBoost;
}

// The order of the tests sets the priority: being airborne beats everything, and standing still is
// Idle even while crouched. A previous state is kept when no test matches, such as a speed exactly
// equal to kStillSpeed with neither walking nor crouching.
PlayerStates locomotionState(bool grounded, float speed, bool walking, bool crouching, PlayerStates previous) {
    if (!grounded) return PlayerStates::Jumping;
    if (speed < kStillSpeed) return PlayerStates::Idle;
    if (walking && !crouching) return PlayerStates::Walking;
    if (speed > kStillSpeed && !walking && !crouching) return PlayerStates::Running;
    if (crouching) return PlayerStates::Crouching;
    return previous;
}

void CorvaneFPSController::onCreate() {
    Instance.set(*this);
}

void CorvaneFPSController::onDestroy() {
    Instance.clear(*this);
}

void CorvaneFPSController::onStart() { Initialize(); }

void CorvaneFPSController::onFrame() {
    Inputs.HandleInputs(world());
    ManagePlayerStates();
}

void CorvaneFPSController::onAfterUpdate() { HandleCorvane(); }

void CorvaneFPSController::Initialize() {
    charController = object().getComponent<platform::CharacterCapsule>();
    _camera = world().mainCamera();
    camController = object().getComponentInChildren<CameraController>();
    Locomotion.CurrentPlayerState = PlayerStates::Idle;
    // The source is created before bind and before the footstep routine starts.
    Locomotion.footStepSource = &object().addComponent<platform::AudioSource>();
    Locomotion.bind(*this);
    startRoutine(Locomotion.PlayFootSound());
    fallTimer = 0.0f;
    if (gc_StateManager* hub = gc_StateManager::Instance.get()) hub->radiusWhileRunning = Locomotion.HearRange;
    // Passes on the camera controller found above, so the lookup has to come first.
    Inputs.camController = camController;
    Health.Initialize(*this);
    // Comes after Health.Initialize, so the display receives the health values as that call leaves
    // them.
    if (HealthDisplay* display = HealthDisplay::Current.get()) display->Initialize(Health.Health, Health.currentHealth);
}

void CorvaneFPSController::HandleCorvane() {
    // A lock also suspends gravity and crouching, as both are applied below. Inputs and states are
    // still updated in onFrame.
    if (lockMovement) return;
    Move();
    Crouch();
}

void CorvaneFPSController::Move() {
    if (!charController) return;
    // True whenever run is not pressed, even at rest; locomotionState checks the speed before it
    // looks at this.
    Walking = !Inputs.runInput;
    const float speed = movementSpeed(Locomotion, Inputs.runInput, Inputs.crouchInput, Locomotion.SpeedBoostEnabled());

    // The camera's vectors as they are: looking up or down shortens the horizontal step.
    const platform::SceneObject& steer = _camera ? *_camera : object();
    const platform::Vec3 direction = steer.forward() * Inputs.inputVector.y + steer.right() * Inputs.inputVector.x;
    // Only x and z are replaced each frame. The y part carries over, which lets gravity build up
    // into a falling speed.
    moveDir.x = direction.x * speed;
    moveDir.z = direction.z * speed;

    if (charController->isGrounded()) {
        Jump();
    } else {
        const auto* physics = world().findService<platform::PhysicsWorld>();
        const platform::Vec3 gravity = physics ? physics->gravity() : kDefaultGravity;
        // With gravity -9.81, an effector of 1 and a 0.02 second frame, y drops by about 0.196 per
        // frame.
        moveDir += gravity * Locomotion.gravityEffector * world().time().frameDelta();
    }
    // The fixed step, not the frame's delta: the distance per frame does not depend on the
    // frame's length or the time scale.
    if (charController->enabled()) charController->move(moveDir * world().time().fixedStep());
    Locomotion.footSoundDelay = 1.0f / speed;
}

void CorvaneFPSController::Jump() {
    // Reset on every grounded frame, so walking off a ledge starts the fall at -fallSpeed and not
    // at a speed saved up on the ground.
    moveDir.y = -Locomotion.fallSpeed;
    if (Inputs.jumpInput) {
        moveDir.y = Locomotion.jumpSpeed;
        // Consumes the press, so one press gives one jump unless the flag is set again.
        Inputs.jumpInput = false;
        Jumping = true;
        Locomotion.PlayJumpNLandSound(true);
    }
}

void CorvaneFPSController::Crouch() {
    if (!charController) return;
    const float height = Inputs.crouchInput ? Locomotion.crouchHeight : Locomotion.normalHeight;
    // The height is written only when it differs, so an unchanged stance leaves the capsule alone.
    if (charController->height != height) charController->setHeight(height);
}

void CorvaneFPSController::ManagePlayerStates() {
    if (!charController) return;
    const bool grounded = charController->isGrounded();
    // Counts the whole time off the ground, including the rise of a jump.
    if (!grounded) fallTimer += world().time().frameDelta();

    PlayerStates state = Locomotion.CurrentPlayerState;
    // The landing frame. The fall time must be used for damage before it is reset, and Landing
    // lasts a single frame, because the next one finds wasGrounded true and picks a state by
    // speed.
    if (!wasGrounded && grounded) {
        Health.CalculateFallDamage(fallTimer);
        Locomotion.PlayJumpNLandSound(false);
        Jumping = false;
        moveDir.y = 0.0f;
        state = PlayerStates::Landing;
        fallTimer = 0.0f;
    } else {
        state = locomotionState(grounded, charController->velocity().length(), Walking, Inputs.crouchInput, state);
    }
    Locomotion.CurrentPlayerState = state;
    wasGrounded = grounded;
    if (gc_StateManager* hub = gc_StateManager::Instance.get()) hub->currentPlayerState = state;
}

void CorvaneFPSController::HealthkitPickup(int amount) {
    // Health stays between 0 and its maximum: 80 plus a kit of 30 with a maximum of 100 gives 100.
    Health.currentHealth = platform::clamp(Health.currentHealth + amount, 0, Health.Health);
    // Hosted here; the fill re-checks the display after every wait.
    if (HealthDisplay* display = HealthDisplay::Current.get())
        startRoutine(display->HealthRestored(Health.currentHealth));
}

void CorvaneFPSController::TakeDamageEffect() {
    // Changes no health itself, it only shows the current value. Once the death routine is marked
    // as running, hit effects are skipped.
    if (Health.deathCorvane.insideCoroutine) return;
    if (CameraController* cam = camController.get())
        startRoutine(cam->ShakeCamera(Health.ShakeDuration, Health.ShakeAmount, 0.3f));
    startRoutine(Health.ShowDamageVignette());
    if (HealthDisplay* display = HealthDisplay::Current.get()) display->LerpSliders(Health.currentHealth);
    Health.PlaySound(Health.HitSounds);
}

void CorvaneFPSController::Die() {
    // Several causes can report the same death; the guard keeps the counter, the sounds and the
    // weapon drop to one run.
    if (deathStarted_) return;
    deathStarted_ = true;
    // Every way to die ends here (a blast may call this directly), so the run counts it here.
    if (auto* stats = world().findService<platform::Stats>()) stats->add(PlayerHealth::kDeathsCounter);

    // Ends any slow motion still active at the moment of death.
    world().time().setScale(1.0f);
    Health.PlaySound(Health.DeathSounds);
    // Left enabled, the controller would keep setting the camera's rotation from look input during
    // the death sequence.
    if (auto* cam = object().getComponentInChildren<CameraController>()) cam->setEnabled(false);
    WeaponInHands* weapons = WeaponInHands::Current.get();
    // Stops the weapons first, before the one in hand is released or hidden below.
    if (weapons) weapons->stopWeaponsOf(object());
    if (platform::SceneObject* weapon = weapons ? weapons->weaponInHands() : nullptr) {
        if (Health.deathCorvane.dismemberWeapon) {
            weapons->letGoOfWeapon();
            weapon->addComponent<platform::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
            const platform::Vec3 push = weapon->forward() * Health.deathCorvane.WeaponDismembermentForce;
            auto* body = weapon->getComponent<platform::Rigidbody>();
            // Only a body created here gets the forward impulse; a weapon that already had one
            // gets just the torque.
            if (!body) {
                body = &weapon->addComponent<platform::Rigidbody>();
                body->addForce(push, platform::ForceMode::Impulse);
            }
            body->addRelativeTorque(push, platform::ForceMode::Impulse);
            weapon->setParent(nullptr, true);
            const int defaultLayer = world().layers().number("Default");
            // A negative number means the layer was not found, and layer 0 is used instead.
            weapon->setLayerRecursively(defaultLayer < 0 ? 0 : defaultLayer);
        } else {
            weapon->setActive(false);
        }
    }

    HealthDisplay* display = HealthDisplay::Current.get();
    if (display) display->LerpSliders(Health.currentHealth);
    startRoutine(Health.ShowDamageVignette());
    platform::SceneObject* camera = world().mainCamera();
    // Falls back to the camera remembered at start when the world has no main camera now.
    if (!camera) camera = _camera.get();
    if (camera) startRoutine(Health.deathCorvane.DeathCorvaneCoroutine(camera));
    if (display) display->DisableUI();
    setEnabled(false);
}

}  // namespace Corvane
