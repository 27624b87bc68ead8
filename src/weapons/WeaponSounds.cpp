/*
 * Plays a weapon clip either on the firearm's own source, with a random pitch, or once at a world
 * point when the audio service exists.
 */
#include "weapons/WeaponSounds.h"

#include "platform/World.h"

namespace Corvane {

void WeaponSounds::PlayAudio(platform::World& runtime, const platform::AudioClipRef& clip, bool causeVariation,
                             platform::Vec3 pos) {
    if (causeVariation && source) {
        source->playOneShot(clip);
        source->pitch = runtime.random().range(maxPitchVariation, minPitchVariation);
        return;
    }
    if (auto* audio = runtime.findService<platform::Audio>()) audio->playClipAtPoint(clip, pos);
}

}  // namespace Corvane
