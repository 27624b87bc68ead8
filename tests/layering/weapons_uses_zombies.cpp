// Must not compile: the zombies build on the weapons, which reach them only through their faces.
#include "zombies/MorvidZombieStateManager.h"
