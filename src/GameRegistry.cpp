/*
 * Passes the one registry it receives to nine subsystem functions in turn, adding no type itself
 * and keeping no state, so a new subsystem needs its own call in this list before level files
 * loaded through it can place its components.
 */
#include "GameRegistry.h"

#include "combatants/CombatantsRegistry.h"
#include "hud/HudRegistry.h"
#include "inventory/InventoryRegistry.h"
#include "menus/MenusRegistry.h"
#include "persistence/PersistenceRegistry.h"
#include "player/PlayerRegistry.h"
#include "weapons/WeaponsRegistry.h"
#include "world/WorldRegistry.h"
#include "zombies/ZombiesRegistry.h"

namespace Corvane {

void registerGameComponents(platform::Registry& registry) {
    registerPlayerComponents(registry);
    registerWeaponsComponents(registry);
    Morvid::registerZombiesComponents(registry);
    registerCombatantsComponents(registry);
    registerInventoryComponents(registry);
    registerWorldComponents(registry);
    registerHudComponents(registry);
    registerPersistenceComponents(registry);
    registerMenusComponents(registry);
}

}  // namespace Corvane
