#pragma once
// SimpleRotation: keeps its object turning about the world up axis by rotationSpeed degrees per
// frame (not per second: the default 3 is 90°/s at 30 frames per second and 180°/s at 60).
//
// Lifecycle: onStart launches StartRotation, which runs while the object lives and is active
// (a deactivated object's routine stops and does not come back).
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"

namespace Corvane {

class SimpleRotation : public platform::Component {
public:
    float rotationSpeed = 3.0f;  // degrees per frame

    // Each frame: world Euler angles (x, y, z) become (x, y + rotationSpeed, z); then one frame.
    platform::Routine StartRotation();

    void onStart() override;

    PLATFORM_TYPE(SimpleRotation) { FIELD(rotationSpeed); }
};

}  // namespace Corvane
