/*
 * Hands each listed component class to the registry, one add call per type. A new world component
 * needs both its include and its own add call here. Throwables has no call because it is a plain
 * struct held inside ThrowablesHandler, not a component.
 */
#include "world/WorldRegistry.h"

#include "platform/Reflection.h"
#include "world/DestructibleProps.h"
#include "world/DoorAction.h"
#include "world/DoorKey.h"
#include "world/Healthbar.h"
#include "world/LoadOnClick.h"
#include "world/SimpleRotation.h"
#include "world/ThrowableItem.h"
#include "world/ThrowablesHandler.h"
#include "world/WeaponThrowable.h"
#include "world/changrsceane.h"
#include "world/hudAppaire.h"

namespace Corvane {

void registerWorldComponents(platform::Registry& registry) {
    registry.add<WeaponThrowable>();
    registry.add<ThrowableItem>();
    registry.add<DestructibleProps>();
    registry.add<Healthbar>();
    registry.add<ThrowablesHandler>();
    registry.add<changrsceane>();
    registry.add<hudAppaire>();
    registry.add<LoadOnClick>();
    registry.add<SimpleRotation>();
    registry.add<DoorAction>();
    registry.add<DoorKey>();
}

}  // namespace Corvane
