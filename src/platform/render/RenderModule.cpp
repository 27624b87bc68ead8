/*
 * Adds the debug line recorder to a runtime and the camera and renderer types to a registry. A
 * DebugLines that is already installed is kept, with its recorded shapes.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Renderer.h"

namespace platform {

void installRenderServices(Runtime& runtime) {
    if (!runtime.findService<DebugLines>()) runtime.install<DebugLines>(runtime);
}

void registerRenderComponents(Registry& registry) {
    registry.add<Camera>();
    registry.add<Renderer>();
}

}  // namespace platform
