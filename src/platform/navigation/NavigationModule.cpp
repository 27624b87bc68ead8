/*
 * Hooks navigation into the platform: one function installs the world service in a runtime, the
 * other adds the agent and link components to a registry.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/OffMeshLink.h"

namespace platform {

void installNavigationServices(Runtime& runtime) { runtime.install<NavigationWorld>(runtime); }

void registerNavigationComponents(Registry& registry) {
    registry.add<NavAgent>();
    registry.add<OffMeshLink>();
}

}  // namespace platform
