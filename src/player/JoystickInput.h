#pragma once
// The on-screen movement joystick, on the background image of the stick.
//
// A press or drag maps the finger's position in the background rectangle to a direction:
// x sideways (right positive), z forward (up the screen positive), y always 0, length at most 1,
// no dead zone. The knob (the image of the object named "Knob") follows within
// background size / KnobRestriction of its rest position. A release zeroes both.
// The mapping assumes the background's pivot is 0 or 1 on each axis (a corner); with the pivot
// at 1 the sign offset flips so the centre still maps to 0.
//
// Lifecycle:
// - onCreate: registers `Instance` (the last joystick created is the scene's; it reads as none
//   once that object is destroyed), zeroes the vector, finds the background image on this
//   object and the knob image.
// - onStart: switches the player's input record to touch mode (one-way).
// - Pointer press / drag / release from the Ui service.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class JoystickInput : public platform::Component, public platform::PointerHandler {
public:
    float KnobRestriction = 2.0f;  // divisor of the knob's travel
    platform::Ref<platform::Image> JoystickBackgroundImage;
    platform::Ref<platform::Image> KnobImage;
    platform::Vec3 InputVector;  // (sideways, 0, forward), length <= 1; zero when released
    static inline platform::SceneInstance<JoystickInput> Instance;

    void OnPointerDown(const platform::PointerEvent& event);
    void OnDrag(const platform::PointerEvent& event);
    void OnPointerUp(const platform::PointerEvent& event);

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onPointerDown(const platform::PointerEvent& event) override { OnPointerDown(event); }
    void onDrag(const platform::PointerEvent& event) override { OnDrag(event); }
    void onPointerUp(const platform::PointerEvent& event) override { OnPointerUp(event); }

    PLATFORM_TYPE(JoystickInput) {
        FIELD(KnobRestriction);
        FIELD(JoystickBackgroundImage, platform::kRuntime);
        FIELD(KnobImage, platform::kRuntime);
        FIELD(InputVector, platform::kRuntime);
        CHECK_RULES(checkLevelData);
    }
    // The knob's travel is divided by KnobRestriction: it must be positive.
    void checkLevelData(platform::CheckReport& report) const;
};

// The stick direction for a point in the background's local rectangle (origin at its pivot):
// (2 * px / width + sx, 0, 2 * py / height + sy) with s = 1 for a pivot of exactly 1 and -1
// otherwise, normalised when longer than 1.
platform::Vec3 joystickVector(platform::Vec2 localPoint, platform::Vec2 size, platform::Vec2 pivot);
// The knob's anchored position for a stick direction.
platform::Vec2 knobPosition(platform::Vec3 inputVector, platform::Vec2 size, float knobRestriction);

}  // namespace Corvane
