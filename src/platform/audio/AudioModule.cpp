#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

void installAudioServices(Runtime& /*runtime*/) {}

void registerAudioComponents(Registry& /*registry*/) {}

}  // namespace platform
