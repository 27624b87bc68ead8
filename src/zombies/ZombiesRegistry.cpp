/*
 * Adds the zombie component types to the registry it is given. Behaviour records such as
 * ZombiePatrolBehaviour are not added, since MorvidZombieStateManager holds them as members; a new
 * component type needs its own line here.
 */
#include "zombies/ZombiesRegistry.h"

#include "platform/Reflection.h"
#include "zombies/DropItems.h"
#include "zombies/AudioTarget.h"
#include "zombies/AudioTargetEnabler.h"
#include "zombies/MorvidZombieFood.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/OffMeshLinkIdentifier.h"
#include "zombies/SpawnHelper.h"
#include "zombies/WaypointsPath.h"
#include "zombies/ZombieAnimationHooks.h"

namespace Morvid {

void registerZombiesComponents(platform::Registry& registry) {
    registry.add<MorvidZombieStateManager>();
    registry.add<Corvane::DropItems>();
    registry.add<WaypointsPath>();
    registry.add<OffMeshLinkIdentifier>();
    registry.add<AudioTarget>();
    registry.add<AudioTargetEnabler>();
    registry.add<MorvidZombieFood>();
    registry.add<SpawnHelper>();
    registry.add<ToggleZombieMotion>();
    registry.add<ZombieTurnOnSpot>();
    registry.add<ZombieAttack>();
}

}  // namespace Morvid
