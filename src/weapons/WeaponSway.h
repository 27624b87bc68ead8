#pragma once
// WeaponSway: the weapon's lag behind the look input.
//
// Sway moves the weapon one step toward its rest position `defPos` pushed by this step's look
// input, and returns the new local position. The push follows the look speed, in the same
// direction as the look input, and fades back to defPos when the input stops. The step time is
// the runtime's current delta: the physics step's when the bob calls it, the frame's when the
// reload motion does. Desktop reads the `MouseX`/`MouseY` axes; when the scene has a touch look
// area (TouchCameraInput::Instance), its InputVector is read instead (y sideways, x vertical,
// in pixels per frame, scaled by moveAmount / 10).
#include <string>

#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {
class SceneObject;
}

namespace Corvane {

struct WeaponSway {
    std::string MouseX = "Mouse X";
    std::string MouseY = "Mouse Y";
    float moveAmount = 3.0f;  // sway gain
    float moveSpeed = 2.0f;   // follow rate toward the swayed position, per second
    float moveX = 0.0f;       // last sideways offset
    float moveY = 0.0f;       // last vertical offset
    platform::Vec3 defPos;    // rest local position; the weapon slots set it at every take-out
    platform::Vec3 newPos;    // last swayed target

    platform::Vec3 Sway(platform::SceneObject& weaponTransform);

    PLATFORM_TYPE(WeaponSway) {
        FIELD(MouseX);
        FIELD(MouseY);
        FIELD(moveAmount);
        FIELD(moveSpeed);
        FIELD(moveX, platform::kRuntime);
        FIELD(moveY, platform::kRuntime);
        FIELD(defPos, platform::kRuntime);
        FIELD(newPos, platform::kRuntime);
    }
};

}  // namespace Corvane
