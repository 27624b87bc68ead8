/*
 * Turns presses and releases of one touch button into writes to a flag of the player's input
 * record. A press calls both GetButton and GetButtonDown, and isHeldAction lets just one of them
 * act, while mappedFlag selects the flag. The record is fetched again for each write, so no
 * pointer into it outlives a call.
 */
#include "player/ButtonInput.h"

#include "player/CorvaneFPSController.h"
#include "player/CorvaneFPSInputs.h"

namespace Corvane {

using Type = ButtonInput::ButtonType;

// A value outside the enumeration counts as a toggle here, but mappedFlag then returns null and
// the press does nothing.
bool isHeldAction(Type type) {
    switch (type) {
        case Type::Run:
        case Type::Crouch:
        case Type::Ironsight:
        case Type::Inventory: return false;
        case Type::Jump:
        case Type::Shoot:
        case Type::Reload:
        case Type::PreviousWeapon:
        case Type::NextWeapon:
        case Type::ZoomIn:
        case Type::ZoomOut:
        case Type::Interaction:
        case Type::Pause:
        case Type::ThrowItem: return true;
    }
    return false;
}

bool* mappedFlag(CorvaneFPSInputs& in, Type type) {
    switch (type) {
        case Type::Run: return &in.runInput;
        case Type::Crouch: return &in.crouchInput;
        case Type::Jump: return &in.jumpInput;
        case Type::Shoot: return &in.shootInput;
        case Type::Reload: return &in.reloadInput;
        case Type::Ironsight: return &in.ironsightInput;
        case Type::Inventory: return &in.inventoryInput;
        case Type::PreviousWeapon: return &in.previousWeaponInput;
        case Type::NextWeapon: return &in.nextWeaponInput;
        case Type::ZoomIn: return &in.zoomInInput;
        case Type::ZoomOut: return &in.zoomOutInput;
        case Type::Interaction: return &in.interactionInput;
        case Type::Pause: return &in.pauseInput;
        case Type::ThrowItem: return &in.throwItemInput;
    }
    return nullptr;
}

CorvaneFPSInputs* ButtonInput::_Inputs() const { return inputsOwner_ ? &inputsOwner_->Inputs : nullptr; }

void ButtonInput::onStart() {
    // The image must be found before SpriteChange, which does nothing without one.
    buttonImage = object().getComponent<platform::Image>();
    SpriteChange(false);
    // Read once, here. The controller sets Instance in its onCreate, so it has to exist by the
    // time this button starts.
    inputsOwner_ = CorvaneFPSController::Instance;
    if (CorvaneFPSInputs* in = _Inputs()) in->usingMobileInputs = true;
}

void ButtonInput::OnPointerDown(const platform::PointerEvent& /*event*/) {
    GetButton(true);
    GetButtonDown();
}

void ButtonInput::OnPointerUp(const platform::PointerEvent& /*event*/) { GetButton(false); }

// Writes on press and release, not on every frame. CorvaneFPSController::Jump clears its flag
// after use, so keeping the finger down writes no second jump here.
void ButtonInput::GetButton(bool inputState) {
    if (!isHeldAction(_ButtonType)) return;
    CorvaneFPSInputs* in = _Inputs();
    bool* flag = in ? mappedFlag(*in, _ButtonType) : nullptr;
    if (!flag) return;
    *flag = inputState;
    SpriteChange(inputState);
}

void ButtonInput::GetButtonDown() {
    if (isHeldAction(_ButtonType)) return;
    CorvaneFPSInputs* in = _Inputs();
    bool* flag = in ? mappedFlag(*in, _ButtonType) : nullptr;
    if (!flag) return;
    *flag = !*flag;
    SpriteChange(*flag);
}

void ButtonInput::SpriteChange(bool inputState) {
    if (buttonImage) buttonImage->color = platform::Color(1.0f, 1.0f, 1.0f, inputState ? 1.0f : 0.5f);
}

}  // namespace Corvane
