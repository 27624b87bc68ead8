#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installAdvertsServices(Runtime& /*runtime*/) {}

void registerAdvertsComponents(Registry& /*registry*/) {}

}  // namespace platform
