#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installAnimationServices(Runtime& /*runtime*/) {}

void registerAnimationComponents(Registry& /*registry*/) {}

}  // namespace platform
