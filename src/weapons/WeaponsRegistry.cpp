/*
 * Adds the weapon component types to the registry handed in. The includes supply the full class
 * definitions that the add calls are instantiated with.
 */
#include "weapons/WeaponsRegistry.h"

#include "platform/Reflection.h"
#include "weapons/CrosshairProceduralCorvane.h"
#include "weapons/DontGoThroughThings.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/ShellCollision.h"
#include "weapons/WeaponProjectile.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"
#include "weapons/WeaponUpgradesHelper.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

// A new weapon component needs its own line here. Plain records such as WeaponSounds need none,
// because they are fields of a component and not components themselves.
void registerWeaponsComponents(platform::Registry& registry) {
    registry.add<gc_AmmoManager>();
    registry.add<WeaponShooter>();
    registry.add<WeaponProceduralCorvane>();
    registry.add<WeaponHandler>();
    registry.add<WeaponMelee>();
    registry.add<CrosshairProceduralCorvane>();
    registry.add<ProjectilesPooler>();
    registry.add<DontGoThroughThings>();
    registry.add<ShellCollision>();
    registry.add<WeaponProjectile>();
    registry.add<WeaponUpgradesHelper>();
}

}  // namespace Corvane
