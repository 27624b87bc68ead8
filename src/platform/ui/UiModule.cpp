#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installUiServices(Runtime& /*runtime*/) {}

void registerUiComponents(Registry& /*registry*/) {}

}  // namespace platform
