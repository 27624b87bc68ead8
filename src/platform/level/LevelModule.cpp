#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/Stats.h"
#include "platform/services/Modules.h"

namespace platform {

void installLevelServices(Runtime& runtime) { runtime.install<Stats>(); }

// The level area places no components of its own.
void registerLevelComponents(Registry& /*registry*/) {}

}  // namespace platform
