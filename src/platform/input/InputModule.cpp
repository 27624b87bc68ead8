#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace platform {

// Installed before the UI service: the snapshot must exist before pointer events are routed.
void installInputServices(Runtime& runtime) {
    if (!runtime.findService<Input>()) runtime.install<Input>(runtime);
}

void registerInputComponents(Registry& /*registry*/) {}

}  // namespace platform
