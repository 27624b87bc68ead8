#include "GameRegistry.h"

#include "platform/Reflection.h"

namespace Corvane {

void registerGameComponents(platform::Registry& registry) {
    registerPlayerCoreComponents(registry);
    registerCameraAndTouchComponents(registry);
    registerHealthAndHudComponents(registry);
}

}  // namespace Corvane
