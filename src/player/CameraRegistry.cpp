/*
 * Adds the first-person camera, the joystick, touch look and button inputs, and the mobile
 * controls rig to the component registry that the caller passes in.
 */
#include "GameRegistry.h"
#include "platform/Reflection.h"
#include "player/ButtonInput.h"
#include "player/CameraController.h"
#include "player/JoystickInput.h"
#include "player/TouchCameraInput.h"

namespace Corvane {

void registerCameraAndTouchComponents(platform::Registry& registry) {
    registry.add<CameraController>();
    registry.add<JoystickInput>();
    registry.add<TouchCameraInput>();
    registry.add<ButtonInput>();
    registry.add<MobileControlsRig>();
}

}  // namespace Corvane
