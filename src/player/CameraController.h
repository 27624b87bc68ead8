#pragma once
// The player's first-person camera: look, head bob, shake and the cursor rule.
//
// Lifecycle:
// - onStart: captures the rest local position (`camPos`), finds the character capsule among the
//   parents, initialises the head bob and applies ToggleCursor(hideCursor).
// - onFrame: head bob for the published player state; then, unless the inventory screen is open,
//   turns the look input (touch look area in touch mode, "Mouse X"/"Mouse Y" otherwise) into
//   smoothed pitch and yaw and sets them as the world rotation of this camera and of
//   `weaponCamera`.
// The player's death sequence disables the component; nothing here undoes that.
//
// Needs at run time (each optional; a missing one reads as "nothing happening"):
// gc_StateManager::Instance (state for the bob), InventoryState::Current (open screen),
// CorvaneFPSController::Instance (touch mode flag), TouchCameraInput::Instance (touch deltas),
// the Input service (mouse axes) and the Ui service (cursor).
#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/render/Camera.h"
#include "player/UniversalBob.h"

namespace Corvane {

class CameraController : public platform::Component {
public:
    bool hideCursor = false;
    float lookSensitivity = 5.0f;                  // desktop: per axis unit; touch: divided by 10, per pixel
    float lookSmoth = 0.1f;                        // smoothing time of pitch and yaw, seconds
    platform::Ref<platform::Camera> weaponCamera;  // draws the weapons; given the same world rotation
    // Pitch limits in degrees, lower first. The clamp tests the lower bound first and is never
    // reordered, so the construction default admits no range (the pitch snaps to +-65); levels
    // supply real limits such as (-65, 65).
    platform::Vec2 MinMaxAngle{65.0f, -65.0f};
    UniversalBob _cameraHeadBob;
    // Target and smoothed yaw and pitch in degrees; a level may set them to start the view
    // turned (the camera's world rotation is rebuilt from them every frame).
    float yRot = 0.0f, xRot = 0.0f;
    float currentYRot = 0.0f, currentXRot = 0.0f;
    float yRotVelocity = 0.0f, xRotVelocity = 0.0f;
    platform::Vec3 camPos;                                     // rest local position
    platform::Ref<platform::CharacterCapsule> charController;  // the player's capsule

    // hide: confine and hide the pointer cursor; otherwise release and show it.
    void ToggleCursor(bool hide);
    // Places the camera at camPos + the bob offset of every BobState named like `state`. In Idle
    // the phases advance a second time at speed 1 and that offset is the one shown; states
    // without a BobState leave the camera where it is. Nothing happens below time scale 0.9
    // (aiming slow motion) or with bobbing off.
    void Headbob(PlayerStates state);
    // Timed routine, started by the caller on its own host: jitters this camera's world rotation
    // every frame until shakeDuration is used up at decreaseFactor per second. Each frame's
    // jitter is replaced by the next look update, so it never accumulates. Safe if this camera
    // is destroyed while the routine runs.
    platform::Routine ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor);

    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(CameraController) {
        FIELD(hideCursor);
        FIELD(lookSensitivity);
        FIELD(lookSmoth);
        FIELD(weaponCamera, platform::kRequired);  // turned with the view every frame
        FIELD(MinMaxAngle);
        FIELD(_cameraHeadBob);
        FIELD(yRot);
        FIELD(xRot);
        FIELD(currentYRot);
        FIELD(currentXRot);
        FIELD(yRotVelocity);
        FIELD(xRotVelocity);
        FIELD(camPos, platform::kRuntime);
        FIELD(charController, platform::kRuntime);
    }

private:
    // The look input of this frame: (yaw delta, pitch input p).
    platform::Vec2 lookInput() const;
};

// Pitch target after one look input p: clamp(xRot - p) with the lower bound tested first.
float clampPitch(float xRot, float p, platform::Vec2 minMaxAngle);

}  // namespace Corvane
