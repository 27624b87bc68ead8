#include "zombies/ZombiesRegistry.h"

#include "platform/Reflection.h"
#include "zombies/DropItems.h"
#include "zombies/MorvidZombieStateManager.h"

namespace Morvid {

void registerZombiesComponents(platform::Registry& registry) {
    registry.add<MorvidZombieStateManager>();
    registry.add<Corvane::DropItems>();
}

}  // namespace Morvid
