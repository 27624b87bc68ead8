#include "GameRegistry.h"

#include "platform/Reflection.h"

namespace Corvane {

// Each subsystem adds its register call here.
void registerGameComponents(platform::Registry& /*registry*/) {}

}  // namespace Corvane
