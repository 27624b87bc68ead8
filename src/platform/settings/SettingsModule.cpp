/*
 * Installs the Graphics service unless the runtime already has one; this area has no component
 * types to register.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/settings/Graphics.h"

namespace platform {

void installSettingsServices(Runtime& runtime) {
    if (!runtime.findService<Graphics>()) runtime.install<Graphics>(runtime);
}

void registerSettingsComponents(Registry& /*registry*/) {}

}  // namespace platform
