#include "GameRegistry.h"

#include "platform/Reflection.h"

namespace Corvane {

void registerPlayerCoreComponents(platform::Registry& /*registry*/) {}

}  // namespace Corvane
