/*
 * Turns a menu character under a mouse drag and blends how strongly it looks at the camera.
 * onFrame turns the object and records its yaw, onIkPass derives the look-at weight from that yaw,
 * and ReturnRotation brings the object back to _rot, holding off the drag through canRotate.
 */
#include "menus/MainMenuCharIK.h"

#include <numbers>

#include "platform/World.h"
#include "platform/input/Input.h"

namespace Corvane {

using platform::Quat;
using platform::Vec3;

// With an initial yaw of 180, a yaw of 239 gives 1 and 240 gives 0.25.
float menuCharLookTarget(float yaw, float initialYaw) {
    return (yaw >= initialYaw + 60.0f || yaw <= initialYaw - 60.0f) ? 0.25f : 1.0f;
}

void MainMenuCharIK::onEnable() {
    if (_rot.eulerAngles() == Vec3::zero()) _rot = object().rotation();
    canRotate = true;
}

void MainMenuCharIK::onStart() {
    anim = object().getComponent<platform::Animator>();
    mainRotationDelta = object().eulerAngles().y;
}

void MainMenuCharIK::onIkPass(int /*layerIndex*/) {
    if (!LeftHandIK || !enableIK || !anim) return;
    if (const platform::SceneObject* camera = world().mainCamera()) anim->setLookAtPosition(camera->position());
    const float target = menuCharLookTarget(mainRotationDelta, _rot.eulerAngles().y);
    // The step is per IK pass, not per second: going from 1 to 0.25 takes 30 passes.
    LookatWeight = platform::moveTowards(LookatWeight, target, 0.025f);
    anim->setLookAtWeight(LookatWeight);
    using platform::IkGoal;
    anim->setIkPositionWeight(IkGoal::LeftHand, 1.0f);
    anim->setIkRotationWeight(IkGoal::LeftHand, 1.0f);
    anim->setIkPosition(IkGoal::LeftHand, LeftHandIK->position());
    anim->setIkRotation(IkGoal::LeftHand, LeftHandIK->rotation());
}

void MainMenuCharIK::onFrame() {
    if (!dragging || !canRotate) return;
    const auto* input = world().findService<platform::Input>();
    // At 90 degreesPerSecond a mouse axis of 1 turns about -1.57 degrees in the frame; without an
    // input service the turn is 0.
    const float mouseX = input ? input->axis("Mouse X") : 0.0f;
    // Degrees per second times pi/180 is what the turn has always used; kept as it is.
    const float turn = -(mouseX * degreesPerSecond * std::numbers::pi_v<float> / 180.0f);
    object().setRotation(object().rotation() * Quat::angleAxis(turn, Vec3{0, 1, 0}));
    mainRotationDelta = object().eulerAngles().y;
}

void MainMenuCharIK::onPointerDown(const platform::PointerEvent&) {
    dragging = true;
    cancelInvoke("ReturnRotation");
}

void MainMenuCharIK::onPointerUp(const platform::PointerEvent&) {
    dragging = false;
    invoke("ReturnRotation", 2.0f, [this] {
        if (object().activeInHierarchy()) startRoutine(ReturnRotation());
    });
}

platform::Routine MainMenuCharIK::ReturnRotation() {
    canRotate = false;
    float t = 0.0f;
    while (t < 1.0f) {
        // The slerp starts from the rotation already reached, so the fractions compound and the
        // object closes in on _rot before t gets to 1.
        object().setRotation(platform::slerp(object().rotation(), _rot, t));
        t += world().time().delta();
        co_await platform::nextFrame();
    }
    // Set just at the end, so the look-at weight keeps its old target during the return.
    mainRotationDelta = _rot.eulerAngles().y;
    canRotate = true;
}

}  // namespace Corvane
