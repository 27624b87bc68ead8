/*
 * Drives the first-person view from look input, head bob and shake. Each frame the bob moves the
 * local position, then input shifts the target angles and the smoothed angles follow them into the
 * world rotation. Position and rotation are thus handled separately, and the shake only touches
 * rotation. The angles live in the component and are not read back from the object, so an outside
 * change to the rotation lasts until the next look update.
 */
#include "player/CameraController.h"

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "player/InventoryState.h"
#include "player/TouchCameraInput.h"
#include "player/gc_StateManager.h"

namespace Corvane {

using platform::Vec2;
using platform::Vec3;

// A positive p lowers the pitch value: with limits (-65, 65), xRot 60 and p -10 give 70, held at
// 65.
float clampPitch(float xRot, float p, Vec2 minMaxAngle) {
    return platform::clamp(xRot - p, minMaxAngle.x, minMaxAngle.y);
}

void CameraController::ToggleCursor(bool hide) {
    auto* ui = world().findService<platform::Ui>();
    if (!ui) return;
    ui->setCursorLocked(hide);
    ui->setCursorVisible(!hide);
}

void CameraController::onStart() {
    camPos = object().localPosition();
    charController = object().getComponentInParent<platform::CharacterCapsule>();
    _cameraHeadBob.Initialize();
    ToggleCursor(hideCursor);
}

void CameraController::Headbob(PlayerStates state) {
    if (world().time().scale() < 0.9f || !_cameraHeadBob.enableBobbing) return;
    const std::string name = enumName(state);
    const float dt = world().time().delta();
    auto apply = [&](bool idleSpeed) {
        for (const BobState& bob : _cameraHeadBob.bobStates)
            if (bob.headBobStateName == name)
                object().setLocalPosition(camPos + _cameraHeadBob.Offset(idleSpeed ? 1.0f : bob.speed, bob, dt));
    };
    apply(false);
    // In Idle the phases advance a second time at speed 1, and that offset is the one shown.
    if (state == PlayerStates::Idle) apply(true);
}

Vec2 CameraController::lookInput() const {
    const auto& player = CorvaneFPSController::Instance;
    if (player && player->Inputs.usingMobileInputs) {
        const auto& look = TouchCameraInput::Instance;
        if (!look) return {};
        const float k = lookSensitivity / 10.0f;
        // The touch axes are crossed: y turns the yaw and x the pitch. At sensitivity 5, k is 0.5,
        // so 20 in y turns the target by 10 degrees.
        return {look->InputVector.y * k, look->InputVector.x * k};
    }
    auto* input = world().findService<platform::Input>();
    if (!input) return {};
    return {input->axis("Mouse X") * lookSensitivity, input->axis("Mouse Y") * lookSensitivity};
}

void CameraController::onFrame() {
    // Runs before the inventory check, so the bob goes on while that screen is open and only the
    // look stops.
    if (const auto& states = gc_StateManager::Instance) Headbob(states->currentPlayerState);
    if (InventoryState::open()) return;

    const Vec2 look = lookInput();
    // Yaw is not wrapped at 360, which spares the smoothing a sudden jump between distant numbers.
    yRot += look.x;
    xRot = clampPitch(xRot, look.y, MinMaxAngle);

    const float dt = world().time().delta();
    currentXRot = platform::smoothDamp(currentXRot, xRot, xRotVelocity, lookSmoth, dt);
    currentYRot = platform::smoothDamp(currentYRot, yRot, yRotVelocity, lookSmoth, dt);

    const platform::Quat rotation = platform::Quat::euler(currentXRot, currentYRot, 0.0f);
    object().setRotation(rotation);
    if (weaponCamera) weaponCamera->object().setRotation(rotation);
}

platform::Routine CameraController::ShakeCamera(float shakeDuration, float shakeAmount, float decreaseFactor) {
    // The routine may run on another component (a weapon), so this camera is re-checked after
    // every wait.
    const platform::Ref<CameraController> self(this);
    float remaining = shakeDuration;
    while (remaining > 0.0f) {
        if (!self) co_return;
        platform::World& world = self->world();
        platform::SceneObject& camera = self->object();
        camera.setEulerAngles(camera.eulerAngles() + world.random().insideUnitSphere() * shakeAmount);
        // Frame time even when a hit in a physics step started the shake there.
        remaining -= world.time().frameDelta() * decreaseFactor;
        co_await platform::nextFrame();
    }
}

}  // namespace Corvane
