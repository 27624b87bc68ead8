#include "GameRegistry.h"

#include "platform/Reflection.h"

namespace Corvane {

void registerCameraAndTouchComponents(platform::Registry& /*registry*/) {}

}  // namespace Corvane
