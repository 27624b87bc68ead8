/*
 * Turns the look input of one step into an offset from the rest position and eases the weapon's
 * local position toward it; a touch look area takes precedence over the axes.
 */
#include "weapons/WeaponSway.h"

#include "platform/World.h"
#include "platform/input/Input.h"
#include "player/TouchCameraInput.h"

namespace Corvane {

platform::Vec3 WeaponSway::Sway(platform::SceneObject& weaponTransform) {
    platform::World& rt = weaponTransform.world();
    const float dt = rt.time().delta();
    float a = 0.0f;
    if (TouchCameraInput* touch = TouchCameraInput::Instance.get()) {
        moveX = dt * touch->InputVector.y * (moveAmount / 10.0f);
        a = touch->InputVector.x * (moveAmount / 10.0f);
    } else if (auto* input = rt.findService<platform::Input>()) {
        moveX = input->axis(MouseX) * moveAmount * dt;
        a = input->axis(MouseY) * moveAmount;
    } else {
        moveX = 0.0f;
    }
    moveY = dt * a;
    newPos = {defPos.x + moveX, defPos.y + moveY, defPos.z};
    // With moveSpeed 2 and a step of 0.02 s, one call covers 0.04 of the remaining distance.
    weaponTransform.setLocalPosition(platform::lerp(weaponTransform.localPosition(), newPos, dt * moveSpeed));
    return weaponTransform.localPosition();
}

}  // namespace Corvane
