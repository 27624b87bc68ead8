#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installSettingsServices(Runtime& /*runtime*/) {}

void registerSettingsComponents(Registry& /*registry*/) {}

}  // namespace platform
