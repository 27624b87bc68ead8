#include "GameRegistry.h"

#include "platform/Reflection.h"

namespace Corvane {

void registerHealthAndHudComponents(platform::Registry& /*registry*/) {}

}  // namespace Corvane
