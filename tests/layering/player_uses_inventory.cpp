// Must not compile: the player reaches the inventory only through its faces
// (player/InventoryState.h, player/PowerupsState.h).
#include "inventory/Inventory.h"
