// Must not compile: the weapons declare no subsystem they use.
#include "player/CorvaneFPSController.h"
