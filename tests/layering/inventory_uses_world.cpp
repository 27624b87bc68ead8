// Compiles: the inventory declares the world and the HUD, and with them everything below.
#include "hud/GameOver.h"
#include "inventory/Inventory.h"
#include "weapons/WeaponHandler.h"
#include "world/ThrowablesHandler.h"
