#pragma once
// Registers the weapons' component types, so level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerWeaponsComponents(platform::Registry& registry);
}
