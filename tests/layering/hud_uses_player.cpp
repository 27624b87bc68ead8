// Compiles: the HUD declares the player, and with it what the player uses.
#include "inventory/Inventory.h"
#include "player/CorvaneFPSController.h"
#include "player/WeaponInHands.h"
