#pragma once
// Registers the combatant and turret component types, so level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerCombatantsComponents(platform::Registry& registry);
}
