#pragma once
// A "Player"-tagged object whose player controller is disabled, so it neither starts nor polls:
// it is there for its input record and Instance, which the camera and the touch controls use.
#include "platform/Runtime.h"
#include "player/CorvaneFPSController.h"

namespace testsupport {

inline Corvane::CorvaneFPSController& addInertPlayer(platform::Runtime& rt) {
    platform::SceneObject& player = rt.createObject("Player");
    player.setTag("Player");
    auto& controller = player.addComponent<Corvane::CorvaneFPSController>();
    controller.setEnabled(false);
    return controller;
}

}  // namespace testsupport
