#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installRenderServices(Runtime& /*runtime*/) {}

void registerRenderComponents(Registry& /*registry*/) {}

}  // namespace platform
