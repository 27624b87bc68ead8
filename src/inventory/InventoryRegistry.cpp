/*
 * Hands the component types of the inventory, powerups and pickups to the platform's registry in
 * one call. InventoryUI is not among them because it is a plain struct stored as a field of
 * Inventory.
 */
#include "inventory/InventoryRegistry.h"

#include "inventory/Inventory.h"
#include "inventory/ItemIdentifier_Powerups.h"
#include "inventory/ItemIdentifier_Throwables.h"
#include "inventory/ItemIdentifier_Weapons.h"
#include "inventory/PowerupsManager.h"
#include "inventory/Powerups_HUD.h"
#include "inventory/Powerups_Pickup.h"
#include "inventory/ThrowableItem_Pickup.h"
#include "inventory/Weapon_Pickup.h"
#include "platform/Reflection.h"

namespace Corvane {

// A new component type of this group needs its own line here before level files can place it.
void registerInventoryComponents(platform::Registry& registry) {
    registry.add<Inventory>();
    registry.add<PowerupsManager>();
    registry.add<ItemIdentifier_Weapons>();
    registry.add<ItemIdentifier_Powerups>();
    registry.add<ItemIdentifier_Throwables>();
    registry.add<Powerups_HUD>();
    registry.add<Powerups_Pickup>();
    registry.add<Weapon_Pickup>();
    registry.add<ThrowableItem_Pickup>();
}

}  // namespace Corvane
