#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installLevelServices(Runtime& /*runtime*/) {}

void registerLevelComponents(Registry& /*registry*/) {}

}  // namespace platform
