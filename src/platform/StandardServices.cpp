#include "platform/Runtime.h"

namespace platform {

// Each service module adds the line that installs it, in the order the frame should call them
// (input before UI, physics before navigation).
void installStandardServices(Runtime& /*runtime*/) {}

}  // namespace platform
