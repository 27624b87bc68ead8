#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installInputServices(Runtime& /*runtime*/) {}

void registerInputComponents(Registry& /*registry*/) {}

}  // namespace platform
