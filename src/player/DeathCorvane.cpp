/*
 * Eases the camera into its death pose one frame at a time, looking the camera up again after each
 * wait because it may be gone.
 */
#include "player/DeathCorvane.h"

#include "platform/World.h"

namespace Corvane {

using platform::Ref;
using platform::Routine;
using platform::SceneObject;

Routine DeathCorvane::DeathCorvaneCoroutine(Ref<SceneObject> cameraTransform) {
    // A call without a camera leaves started_ false, so a later one can still run.
    if (started_ || !cameraTransform) co_return;
    started_ = true;
    insideCoroutine = true;
    platform::World& world = cameraTransform->world();
    float elapsed = 0.0f;
    while (elapsed < deathDuration) {
        SceneObject* camera = cameraTransform.get();
        if (!camera) break;
        // The blend starts from the camera's current pose, so steps compound: at f = 0.5 a frame
        // covers half the distance still left.
        const float f = elapsed / deathDuration;
        camera->setLocalPosition(platform::lerp(camera->localPosition(), cameraPositionOffset, f));
        // Component-wise on the raw degrees: no shortest-arc handling.
        camera->setLocalEulerAngles(platform::lerp(camera->localEulerAngles(), cameraRotationOffset, f));
        elapsed += world.time().delta();
        co_await platform::nextFrame();
    }
    insideCoroutine = false;
}

}  // namespace Corvane
