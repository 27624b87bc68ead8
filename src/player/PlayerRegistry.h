#pragma once
// Registers the player's component types (controller, state hub, camera and touch controls), so
// level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerPlayerComponents(platform::Registry& registry);
}
