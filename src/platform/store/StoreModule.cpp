#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installStoreServices(Runtime& /*runtime*/) {}

void registerStoreComponents(Registry& /*registry*/) {}

}  // namespace platform
