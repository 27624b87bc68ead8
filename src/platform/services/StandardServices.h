#pragma once
// The runtime as the game and the runner use it: every standard service installed and every
// runtime component type registered.
namespace platform {
class Runtime;
class Registry;
// Installs physics, navigation, animation, input, UI, audio... in frame order. Each service
// module adds its line in StandardServices.cpp.
void installStandardServices(Runtime& runtime);
// Registers the runtime's own components (colliders, bodies, capsule, agents, animation
// controllers, audio sources, UI records...) so level files can place them.
void registerPlatformComponents(Registry& registry);
}  // namespace platform
