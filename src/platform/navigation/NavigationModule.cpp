#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installNavigationServices(Runtime& /*runtime*/) {}

void registerNavigationComponents(Registry& /*registry*/) {}

}  // namespace platform
