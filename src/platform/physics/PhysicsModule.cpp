#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installPhysicsServices(Runtime& /*runtime*/) {}

void registerPhysicsComponents(Registry& /*registry*/) {}

}  // namespace platform
