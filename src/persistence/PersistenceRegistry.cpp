/*
 * Adds the six component types of saving and loading to the given registry, one call per type; a
 * further component of this folder needs its own call here before level files can place it.
 */
#include "persistence/PersistenceRegistry.h"

#include "persistence/LoadSlotsHelper.h"
#include "persistence/PlayerSaver.h"
#include "persistence/SaveComponentsHelper.h"
#include "persistence/SaveSlotsHelper.h"
#include "persistence/SaveTrigger.h"
#include "persistence/SaveUIController.h"
#include "platform/Reflection.h"

namespace Corvane {

void registerPersistenceComponents(platform::Registry& registry) {
    registry.add<PlayerSaver>();
    registry.add<SaveComponentsHelper>();
    registry.add<SaveTrigger>();
    registry.add<SaveSlotsHelper>();
    registry.add<LoadSlotsHelper>();
    registry.add<SaveUIController>();
}

}  // namespace Corvane
