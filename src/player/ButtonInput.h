#pragma once
// One on-screen touch button: writes its action into the player's input record.
//
// Held actions are true exactly between press and release; toggle actions flip on each press
// and ignore the release. The button's image is tinted white, opaque when its flag is on and
// half transparent when off; a button without an image still works.
//
// Lifecycle:
// - onStart: finds the image on this object, shows the off tint, takes the input record of
//   CorvaneFPSController::Instance and switches it to touch mode (one-way).
// - Pointer press / release (from the Ui service): OnPointerDown / OnPointerUp.
// The record is reached through the controller's handle, so a destroyed player is simply
// ignored.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class CorvaneFPSController;
struct CorvaneFPSInputs;

class ButtonInput : public platform::Component, public platform::PointerHandler {
public:
    // The numbers are level data: new actions go at the end.
    enum class ButtonType : std::int32_t {
        Run = 0,
        Crouch = 1,
        Jump = 2,
        Shoot = 3,
        Reload = 4,
        Ironsight = 5,
        Inventory = 6,
        PreviousWeapon = 7,
        NextWeapon = 8,
        ZoomIn = 9,
        ZoomOut = 10,
        // A phone has no other way to set these flags (doors, keys, save points, throwing and
        // pausing would be unreachable); each is true while held.
        Interaction = 11,
        Pause = 12,
        ThrowItem = 13,
    };

    ButtonType _ButtonType = ButtonType::Run;
    platform::Ref<platform::Image> buttonImage;

    // The input record this button writes, or null before start or once the player is gone.
    CorvaneFPSInputs* _Inputs() const;

    void OnPointerDown(const platform::PointerEvent& event);
    void OnPointerUp(const platform::PointerEvent& event);
    // Held actions: sets the flag to inputState and tints. Other actions: nothing.
    void GetButton(bool inputState);
    // Toggle actions: flips the flag and tints with its new value. Other actions: nothing.
    void GetButtonDown();
    void SpriteChange(bool inputState);

    void onStart() override;
    void onPointerDown(const platform::PointerEvent& event) override { OnPointerDown(event); }
    void onPointerUp(const platform::PointerEvent& event) override { OnPointerUp(event); }

    PLATFORM_TYPE(ButtonInput) {
        FIELD(_ButtonType);
        FIELD(buttonImage, platform::kRuntime);
    }

private:
    platform::Ref<CorvaneFPSController> inputsOwner_;
};

// Whether the action is held (true while the finger is down) rather than toggled per press.
bool isHeldAction(ButtonInput::ButtonType type);
// The input record flag an action writes; null for a value outside the enumeration.
bool* mappedFlag(CorvaneFPSInputs& inputs, ButtonInput::ButtonType type);

}  // namespace Corvane

PLATFORM_ENUM_NAMES(Corvane::ButtonInput::ButtonType, {"Run", 0}, {"Crouch", 1}, {"Jump", 2}, {"Shoot", 3},
                    {"Reload", 4}, {"Ironsight", 5}, {"Inventory", 6}, {"PreviousWeapon", 7}, {"NextWeapon", 8},
                    {"ZoomIn", 9}, {"ZoomOut", 10}, {"Interaction", 11}, {"Pause", 12}, {"ThrowItem", 13});
