#pragma once
// The player's input record: the one place where player intent is stored.
//
// Owned by the player controller (CorvaneFPSController::Inputs) and refreshed once per frame by
// HandleInputs(), before the controller's state machine. Two modes, chosen by usingMobileInputs:
// - desktop: polls the runtime's named axes, named buttons and key codes itself;
// - touch: refreshes only inputVector from the on-screen joystick; every flag is written by the
//   touch controls, which also switch the mode on (one-way).
// Consumers only read the flags; a few clear a one-shot request when they handle it (jumpInput
// by the jump, reloadInput by the ammunition manager, the zoom flags by the minimap).
#include <string>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/input/Input.h"

namespace platform {
class World;
}

namespace Corvane {

class CameraController;

struct CorvaneFPSInputs {
    std::string Horizontal = "Horizontal";
    std::string Vertical = "Vertical";
    std::string mouseScrollWheel = "Mouse ScrollWheel";
    float horizontal = 0.0f;
    float vertical = 0.0f;
    platform::Vec2 inputVector;  // x strafe, y forward; length at most 1
    bool runInput = false;
    std::string jumpButton;  // non-empty: the button polled is "Jump", whatever the text
    platform::KeyCode jumpKey = platform::KeyCode::None;
    bool jumpInput = false;  // latched until the controller's jump consumes it
    std::string crouchButton;
    platform::KeyCode crouchKey = platform::KeyCode::None;
    bool crouchInput = false;
    std::string runButton;
    platform::KeyCode runKey = platform::KeyCode::None;
    platform::KeyCode shootKey = platform::KeyCode::Mouse0;
    std::string shootButton;
    bool shootInput = false;
    std::string ironSightButton = "Ironsight";
    platform::KeyCode ironSightInputKey = platform::KeyCode::Mouse1;
    bool ironsightInput = false;
    std::string ReloadButton = "Reload";
    platform::KeyCode ReloadKey = platform::KeyCode::None;
    bool reloadInput = false;
    std::string NextWeaponButton = "NextWeapon";  // also read as an axis name
    platform::KeyCode NextWeaponKey = platform::KeyCode::None;
    bool nextWeaponInput = false;
    std::string PreviousWeaponButton = "PreviousWeapon";  // also read as an axis name
    platform::KeyCode PreviousWeaponKey = platform::KeyCode::None;
    bool previousWeaponInput = false;
    platform::KeyCode InventoryKey = platform::KeyCode::None;
    std::string InventoryButton = "Inventory";
    bool inventoryInput = false;
    platform::KeyCode InteractionKey = platform::KeyCode::None;
    std::string InteractionButton = "Interaction";
    bool interactionInput = false;
    platform::KeyCode PauseKey = platform::KeyCode::None;
    std::string PauseButton = "Pause";
    bool pauseInput = false;
    platform::KeyCode ThrowItemKey = platform::KeyCode::None;
    std::string ThrowItemButton = "ThrowItem";
    bool throwItemInput = false;
    platform::KeyCode ZoomOutKey = platform::KeyCode::KeypadMinus;
    std::string ZoomOutButton;
    bool zoomOutInput = false;
    platform::KeyCode ZoomInKey = platform::KeyCode::KeypadPlus;
    std::string ZoomInButton;
    bool zoomInInput = false;
    bool usingMobileInputs = false;
    // Set by the controller at initialization; desktop mode needs it for the cursor rule.
    platform::Ref<CameraController> camController;

    // Once per frame, before the controller's state machine. Reads the world's Input service
    // (desktop), the joystick's Instance (touch) and the Ui service for the cursor; desktop mode
    // also needs camController.
    void HandleInputs(platform::World& world);

    PLATFORM_TYPE(CorvaneFPSInputs) {
        FIELD(Horizontal);
        FIELD(Vertical);
        FIELD(mouseScrollWheel);
        FIELD(horizontal, platform::kRuntime);
        FIELD(vertical, platform::kRuntime);
        FIELD(inputVector, platform::kRuntime);
        FIELD(runInput, platform::kRuntime);
        FIELD(jumpButton);
        FIELD(jumpKey);
        FIELD(jumpInput, platform::kRuntime);
        FIELD(crouchButton);
        FIELD(crouchKey);
        FIELD(crouchInput, platform::kRuntime);
        FIELD(runButton);
        FIELD(runKey);
        FIELD(shootKey);
        FIELD(shootButton);
        FIELD(shootInput, platform::kRuntime);
        FIELD(ironSightButton);
        FIELD(ironSightInputKey);
        FIELD(ironsightInput, platform::kRuntime);
        FIELD(ReloadButton);
        FIELD(ReloadKey);
        FIELD(reloadInput, platform::kRuntime);
        FIELD(NextWeaponButton);
        FIELD(NextWeaponKey);
        FIELD(nextWeaponInput, platform::kRuntime);
        FIELD(PreviousWeaponButton);
        FIELD(PreviousWeaponKey);
        FIELD(previousWeaponInput, platform::kRuntime);
        FIELD(InventoryKey);
        FIELD(InventoryButton);
        FIELD(inventoryInput, platform::kRuntime);
        FIELD(InteractionKey);
        FIELD(InteractionButton);
        FIELD(interactionInput, platform::kRuntime);
        FIELD(PauseKey);
        FIELD(PauseButton);
        FIELD(pauseInput, platform::kRuntime);
        FIELD(ThrowItemKey);
        FIELD(ThrowItemButton);
        FIELD(throwItemInput, platform::kRuntime);
        FIELD(ZoomOutKey);
        FIELD(ZoomOutButton);
        FIELD(zoomOutInput, platform::kRuntime);
        FIELD(ZoomInKey);
        FIELD(ZoomInButton);
        FIELD(zoomInInput, platform::kRuntime);
        FIELD(usingMobileInputs);
        // camController is wired at run time and not declared (the camera type lives apart).
    }
};

// A held test as the record reads it: the named button when its name is non-empty, else the key.
bool heldFlag(const platform::Input& input, const std::string& button, platform::KeyCode key);

}  // namespace Corvane
