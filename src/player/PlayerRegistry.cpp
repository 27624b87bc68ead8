/*
 * Adds the player's component types to the caller's registry, one call per type.
 */
#include "player/PlayerRegistry.h"

#include "platform/Reflection.h"
#include "player/ButtonInput.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"
#include "player/JoystickInput.h"
#include "player/TouchCameraInput.h"
#include "player/gc_StateManager.h"

namespace Corvane {

void registerPlayerComponents(platform::Registry& registry) {
    registry.add<CorvaneFPSController>();
    registry.add<gc_StateManager>();
    registry.add<CameraController>();
    registry.add<JoystickInput>();
    registry.add<TouchCameraInput>();
    registry.add<ButtonInput>();
    // Declared in TouchCameraInput.h next to the look area, hence no include of its own.
    registry.add<MobileControlsRig>();
}

}  // namespace Corvane
