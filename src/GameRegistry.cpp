#include "GameRegistry.h"

#include "hud/HudRegistry.h"
#include "inventory/InventoryRegistry.h"
#include "player/PlayerRegistry.h"
#include "weapons/WeaponsRegistry.h"
#include "world/WorldRegistry.h"

namespace Corvane {

void registerGameComponents(platform::Registry& registry) {
    registerPlayerComponents(registry);
    registerWeaponsComponents(registry);
    registerInventoryComponents(registry);
    registerWorldComponents(registry);
    registerHudComponents(registry);
}

}  // namespace Corvane
