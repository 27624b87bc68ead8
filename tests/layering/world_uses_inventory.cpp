// Must not compile: the throwables reach the inventory only through world/ThrowablesInventory.h.
#include "inventory/Inventory.h"
