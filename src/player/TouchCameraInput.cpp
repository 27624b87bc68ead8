#include "player/TouchCameraInput.h"

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

platform::Vec3 lookDelta(const platform::Touch* touches, int touchCount, int screenWidth) {
    const int half = screenWidth / 2;
    const platform::Touch* chosen = nullptr;
    if (touchCount >= 1 && touches[0].position.x > static_cast<float>(half))
        chosen = &touches[0];
    else if (touchCount >= 2 && touches[1].position.x > static_cast<float>(half))
        chosen = &touches[1];
    if (!chosen) return {};
    return {chosen->deltaPosition.y, chosen->deltaPosition.x, 0.0f};
}

void TouchCameraInput::onCreate() { Instance = this; }

void TouchCameraInput::onStart() {
    if (const auto& player = CorvaneFPSController::Instance) player->Inputs.usingMobileInputs = true;
}

void TouchCameraInput::onFrame() {
    InputVector = {};
    auto* input = runtime().findService<platform::Input>();
    auto* ui = runtime().findService<platform::Ui>();
    if (!input || !ui || input->touchCount() == 0) return;
    InputVector = lookDelta(input->touches().data(), input->touchCount(), ui->screenWidth());
}

}  // namespace Corvane
