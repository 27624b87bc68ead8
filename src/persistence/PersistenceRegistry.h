#pragma once
// Registers the save and load component types (the player's saver, the weapon register, save
// points, the slot buttons and the screens), so level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerPersistenceComponents(platform::Registry& registry);
}
