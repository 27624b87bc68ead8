// Compiles: the weapons declare the player, and with it what the player uses.
#include "inventory/Inventory.h"
#include "player/CorvaneFPSController.h"
#include "weapons/gc_AmmoManager.h"
