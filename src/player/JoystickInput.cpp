/*
 * Turns touches on the stick's background into a direction that the player's input record polls
 * each frame in touch mode. A press or drag goes through joystickVector into InputVector, then
 * through knobPosition to the knob, so both follow one value.
 */
#include "player/JoystickInput.h"

#include "platform/CheckRules.h"
#include "platform/World.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

using platform::Vec2;
using platform::Vec3;

Vec3 joystickVector(Vec2 p, Vec2 size, Vec2 pivot) {
    if (size.x <= 0.0f || size.y <= 0.0f) return {};  // a collapsed rectangle has no direction
    const float sx = pivot.x == 1.0f ? 1.0f : -1.0f;
    const float sy = pivot.y == 1.0f ? 1.0f : -1.0f;
    // With width 200 and pivot 0, x = 150 gives 2 * 0.75 - 1 = 0.5. Pivot 1 puts the centre at x =
    // -100, giving 2 * -0.5 + 1 = 0.
    Vec3 v{2.0f * (p.x / size.x) + sx, 0.0f, 2.0f * (p.y / size.y) + sy};
    if (v.length() > 1.0f) v = v.normalized();
    return v;
}

Vec2 knobPosition(Vec3 v, Vec2 size, float knobRestriction) {
    // At width 200 and divisor 2, a full push right moves the knob 100, half the width.
    return {v.x * size.x / knobRestriction, v.z * size.y / knobRestriction};
}

void JoystickInput::onCreate() {
    Instance.set(*this);
    InputVector = {};
    JoystickBackgroundImage = object().getComponent<platform::Image>();
    if (platform::SceneObject* knob = world().find("Knob")) KnobImage = knob->getComponent<platform::Image>();
}

void JoystickInput::onDestroy() { Instance.clear(*this); }

void JoystickInput::onStart() {
    if (const auto& player = CorvaneFPSController::Instance) player->Inputs.usingMobileInputs = true;
}

void JoystickInput::OnPointerDown(const platform::PointerEvent& event) { OnDrag(event); }

void JoystickInput::OnDrag(const platform::PointerEvent& event) {
    auto* rect = object().getComponent<platform::UiRect>();
    if (!rect) return;
    Vec2 local;
    // A failed conversion keeps the last direction and knob position.
    if (!platform::screenPointToLocal(*rect, event.position, event.pressCamera, local)) return;
    const Vec2 size = rect->rectSize();
    InputVector = joystickVector(local, size, rect->pivot);
    if (KnobImage)
        if (auto* knobRect = KnobImage->object().getComponent<platform::UiRect>())
            knobRect->anchoredPosition = knobPosition(InputVector, size, KnobRestriction);
}

void JoystickInput::OnPointerUp(const platform::PointerEvent& /*event*/) {
    // HandleInputs copies this vector every frame, so without the reset the player would keep
    // moving after release.
    InputVector = {};
    if (KnobImage)
        if (auto* knobRect = KnobImage->object().getComponent<platform::UiRect>()) knobRect->anchoredPosition = {};
}

}  // namespace Corvane

namespace Corvane {

void JoystickInput::checkLevelData(platform::CheckReport& report) const {
    platform::checkPositive(report, "KnobRestriction", KnobRestriction);
}

}  // namespace Corvane
