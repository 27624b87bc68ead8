// Compiles: a save reads the health HUD's figure.
#include "hud/gc_PlayerHealthManager.h"
#include "persistence/PlayerSaver.h"
