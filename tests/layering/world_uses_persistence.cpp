// Must not compile: saved games build on the world (the throwables), not the other way round.
#include "persistence/PlayerSaver.h"
