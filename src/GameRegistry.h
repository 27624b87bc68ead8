#pragma once
// Registers every game component with a runtime's registry, so level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerGameComponents(platform::Registry& registry);
}
