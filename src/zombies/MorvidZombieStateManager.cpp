#include "zombies/MorvidZombieStateManager.h"

namespace Morvid {

void MorvidZombieStateManager::onCreate() { ZombieHealthStats.Initialize(); }

}  // namespace Morvid
