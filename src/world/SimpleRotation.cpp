/*
 * Turns the object with one endless routine that reads back the current angles each frame, so
 * rotation set elsewhere carries on.
 */
#include "world/SimpleRotation.h"

#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace Corvane {

void SimpleRotation::onStart() { startRoutine(StartRotation()); }

platform::Routine SimpleRotation::StartRotation() {
    for (;;) {
        const platform::Vec3 e = object().eulerAngles();
        object().setEulerAngles({e.x, e.y + rotationSpeed, e.z});
        co_await platform::nextFrame();
    }
}

}  // namespace Corvane
