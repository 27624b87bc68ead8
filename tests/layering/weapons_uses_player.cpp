// Compiles: the weapons declare the player, and with it what the player uses.
#include "player/CorvaneFPSController.h"
#include "player/PowerupsState.h"
#include "weapons/gc_AmmoManager.h"
