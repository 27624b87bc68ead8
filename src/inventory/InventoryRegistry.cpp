#include "inventory/InventoryRegistry.h"

#include "inventory/Inventory.h"
#include "inventory/PowerupsManager.h"
#include "platform/Reflection.h"

namespace Corvane {

void registerInventoryComponents(platform::Registry& registry) {
    registry.add<Inventory>();
    registry.add<PowerupsManager>();
}

}  // namespace Corvane
