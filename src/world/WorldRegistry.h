#pragma once
// Registers the world-interaction component types (throwing arms, thrown items, props, the level trigger scripts), so level
// files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerWorldComponents(platform::Registry& registry);
}
