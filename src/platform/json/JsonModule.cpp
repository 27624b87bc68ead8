#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installJsonServices(Runtime& /*runtime*/) {}

void registerJsonComponents(Registry& /*registry*/) {}

}  // namespace platform
