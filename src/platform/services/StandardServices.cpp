#include "platform/services/StandardServices.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

// In the order the frame should call them: input before UI, physics before navigation.
void installStandardServices(Runtime& /*runtime*/) {}

// Each area adds its register call.
void registerPlatformComponents(Registry& /*registry*/) {}

}  // namespace platform
