/*
 * Turns touches into a look delta and reveals the on-screen controls. The two components share no
 * state; each polls the frame's touches itself.
 */
#include "player/TouchCameraInput.h"

#include <vector>

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

platform::Vec3 lookDelta(const platform::Touch* touches, int touchCount, int screenWidth) {
    // Integer division: a width of 1081 gives 540, so a touch at x = 540 does not count and one at
    // 541 does.
    const int half = screenWidth / 2;
    const platform::Touch* chosen = nullptr;
    if (touchCount >= 1 && touches[0].position.x > static_cast<float>(half))
        chosen = &touches[0];
    else if (touchCount >= 2 && touches[1].position.x > static_cast<float>(half))
        chosen = &touches[1];
    if (!chosen) return {};
    // The axes swap: a drag of 12 across and -3 vertically returns (-3, 12, 0).
    return {chosen->deltaPosition.y, chosen->deltaPosition.x, 0.0f};
}

void TouchCameraInput::onCreate() { Instance.set(*this); }

void TouchCameraInput::onDestroy() { Instance.clear(*this); }

void TouchCameraInput::onStart() {
    if (const auto& player = CorvaneFPSController::Instance) player->Inputs.usingMobileInputs = true;
}

void TouchCameraInput::onFrame() {
    // Cleared first, so a frame without touches or services leaves no old delta to keep turning
    // the camera.
    InputVector = {};
    auto* input = world().findService<platform::Input>();
    auto* ui = world().findService<platform::Ui>();
    if (!input || !ui || input->touchCount() == 0) return;
    InputVector = lookDelta(input->touches().data(), input->touchCount(), ui->screenWidth());
}

void MobileControlsRig::ShowControls() {
    controlsShown = true;
    // Iterates over a copy, because a changing child list could invalidate the loop.
    const std::vector<platform::SceneObject*> children = object().children();  // activation may add objects
    for (platform::SceneObject* child : children) child->setActive(true);
}

void MobileControlsRig::onStart() {
    if (showAtStart && !controlsShown) ShowControls();
}

void MobileControlsRig::onFrame() {
    if (controlsShown) return;
    auto* input = world().findService<platform::Input>();
    if (!input) return;
    // Only a touch that begins counts; a finger already held down reveals nothing.
    for (const platform::Touch& t : input->touches())
        if (t.phase == platform::TouchPhase::Began) {
            ShowControls();
            return;
        }
}

}  // namespace Corvane
