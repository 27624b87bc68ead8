#pragma once
// Registers the inventory screen's, the pickups' and the powerups' component types, so level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerInventoryComponents(platform::Registry& registry);
}
