#pragma once
// Registers every game component with a runtime's registry, so level files can place them.
// Each group of components defines its own register function in its subsystem folder.
namespace platform {
class Registry;
}

namespace Corvane {
void registerGameComponents(platform::Registry& registry);

void registerPlayerCoreComponents(platform::Registry& registry);    // src/player/PlayerRegistry.cpp
void registerCameraAndTouchComponents(platform::Registry& registry);  // src/player/CameraRegistry.cpp
void registerHealthAndHudComponents(platform::Registry& registry);  // src/hud/HudRegistry.cpp
}
