#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/Stats.h"
#include "platform/level/EventLog.h"
#include "platform/services/Modules.h"

namespace platform {

void installLevelServices(Runtime& runtime) { runtime.install<Stats>(); }

// The target a level binds its events to when all they should do is show in the log.
void registerLevelComponents(Registry& registry) { registry.add<EventLog>(); }

}  // namespace platform
