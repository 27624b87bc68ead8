/*
 * Installs the Audio service in a runtime that has none yet and adds AudioSource to the component
 * registry.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"

namespace platform {

void installAudioServices(Runtime& runtime) {
    if (!runtime.findService<Audio>()) runtime.install<Audio>(runtime);
}

void registerAudioComponents(Registry& registry) { registry.add<AudioSource>(); }

}  // namespace platform
