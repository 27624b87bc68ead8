// Compiles: the HUD declares the player, and with it what the player uses.
#include "player/CorvaneFPSController.h"
#include "player/InventoryState.h"
#include "player/WeaponInHands.h"
