// Must not compile: the player does not declare the HUD among the subsystems it uses.
#include "hud/gc_PlayerHealthManager.h"
