#include "GameRegistry.h"

#include "inventory/Inventory.h"
#include "inventory/PowerupsManager.h"
#include "platform/Reflection.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/CrosshairProceduralCorvane.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"
#include "world/ThrowableItem.h"
#include "world/WeaponThrowable.h"

namespace Corvane {

void registerPlayerCoreComponents(platform::Registry& registry) {
    registry.add<CorvaneFPSController>();
    registry.add<gc_StateManager>();
    registry.add<gc_AmmoManager>();
    registry.add<WeaponShooter>();
    registry.add<WeaponProceduralCorvane>();
    registry.add<WeaponHandler>();
    registry.add<WeaponMelee>();
    registry.add<CrosshairProceduralCorvane>();
    registry.add<Inventory>();
    registry.add<PowerupsManager>();
    registry.add<WeaponThrowable>();
    registry.add<ThrowableItem>();
}

}  // namespace Corvane
