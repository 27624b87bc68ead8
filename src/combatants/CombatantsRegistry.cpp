/*
 * Adds this subsystem's three component types; the health and target-finder records are members of
 * those components and get no entry of their own.
 */
#include "combatants/CombatantsRegistry.h"

#include "combatants/ShooterAIStateManager.h"
#include "combatants/Turret.h"
#include "combatants/TurretProjectile.h"
#include "platform/Reflection.h"

namespace Corvane {

void registerCombatantsComponents(platform::Registry& registry) {
    registry.add<ShooterAIStateManager>();
    registry.add<Turret>();
    registry.add<TurretProjectile>();
}

}  // namespace Corvane
