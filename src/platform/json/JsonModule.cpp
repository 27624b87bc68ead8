#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

// The serializer is a set of free functions (JsonSerializer.h) over the type declarations; it
// keeps no state, so there is no service to install and no component to register.
void installJsonServices(Runtime& /*runtime*/) {}

void registerJsonComponents(Registry& /*registry*/) {}

}  // namespace platform
