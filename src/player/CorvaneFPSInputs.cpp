#include "player/CorvaneFPSInputs.h"

#include "platform/World.h"
#include "platform/ui/Ui.h"
#include "player/CameraController.h"
#include "player/JoystickInput.h"

namespace Corvane {

bool heldFlag(const platform::Input& input, const std::string& button, platform::KeyCode key) {
    return button.empty() ? input.key(key) : input.button(button);
}

void CorvaneFPSInputs::HandleInputs(platform::World& world) {
    // 1-2. Movement vector; diagonals are not faster.
    if (usingMobileInputs) {
        const JoystickInput* joystick = JoystickInput::Instance.get();
        inputVector = joystick ? platform::Vec2{joystick->InputVector.x, joystick->InputVector.z} : platform::Vec2{};
    }
    const platform::Input* input = world.findService<platform::Input>();
    if (!usingMobileInputs && input) {
        horizontal = input->axis(Horizontal);
        vertical = input->axis(Vertical);
        inputVector = {horizontal, vertical};
    }
    if (inputVector.sqrLength() > 1.0f) inputVector = inputVector.normalized();
    // 3. Touch mode: every flag belongs to the touch controls.
    if (usingMobileInputs || !input) return;

    // 4. A jump request stays latched until the controller's jump consumes it.
    if (!jumpInput) jumpInput = jumpButton.empty() ? input->keyDown(jumpKey) : input->buttonDown("Jump");
    // 5.
    runInput = heldFlag(*input, runButton, runKey);
    crouchInput = heldFlag(*input, crouchButton, crouchKey);
    ironsightInput = heldFlag(*input, ironSightButton, ironSightInputKey);
    shootInput = heldFlag(*input, shootButton, shootKey);
    reloadInput = heldFlag(*input, ReloadButton, ReloadKey);
    // 6-7. The names are read as buttons and as axes. Next reads last frame's previous flag,
    // previous this frame's next flag; next wins when both are present (held buttons included).
    nextWeaponInput = heldFlag(*input, NextWeaponButton, NextWeaponKey);
    if (!nextWeaponInput && !previousWeaponInput) nextWeaponInput = input->axis(NextWeaponButton) != 0.0f;
    previousWeaponInput = heldFlag(*input, PreviousWeaponButton, PreviousWeaponKey);
    if (!previousWeaponInput && !nextWeaponInput) previousWeaponInput = input->axis(PreviousWeaponButton) != 0.0f;
    if (nextWeaponInput) previousWeaponInput = false;
    // 8. The inventory screen needs the pointer; otherwise the camera's cursor rule applies.
    inventoryInput = heldFlag(*input, InventoryButton, InventoryKey);
    if (inventoryInput) {
        if (auto* ui = world.findService<platform::Ui>()) {
            ui->setCursorLocked(false);
            ui->setCursorVisible(true);
        }
    } else if (CameraController* cam = camController.get()) {
        cam->ToggleCursor(cam->hideCursor);
    }
    // 9-11.
    interactionInput = heldFlag(*input, InteractionButton, InteractionKey);
    pauseInput = heldFlag(*input, PauseButton, PauseKey);
    throwItemInput = heldFlag(*input, ThrowItemButton, ThrowItemKey);
    zoomOutInput = heldFlag(*input, ZoomOutButton, ZoomOutKey);
    zoomInInput = heldFlag(*input, ZoomInButton, ZoomInKey);
}

}  // namespace Corvane
