#pragma once
// Registers every game component with a runtime's registry, so level files can place them: each
// subsystem's own register function (<subsystem>/<Subsystem>Registry.h), in one place.
namespace platform {
class Registry;
}

namespace Corvane {
void registerGameComponents(platform::Registry& registry);
}
