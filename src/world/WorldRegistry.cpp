#include "world/WorldRegistry.h"

#include "platform/Reflection.h"
#include "world/DestructibleProps.h"
#include "world/Healthbar.h"
#include "world/ThrowableItem.h"
#include "world/ThrowablesHandler.h"
#include "world/WeaponThrowable.h"

namespace Corvane {

void registerWorldComponents(platform::Registry& registry) {
    registry.add<WeaponThrowable>();
    registry.add<ThrowableItem>();
    registry.add<DestructibleProps>();
    registry.add<Healthbar>();
    registry.add<ThrowablesHandler>();
}

}  // namespace Corvane
