#pragma once
// WeaponSounds: a weapon's clips and the audio source that plays them.
//
// `source` is added to the firearm's object when the firearm starts. PlayAudio with variation
// plays on that source and then re-pitches it (the new pitch applies to the following sounds);
// without variation, or without a source, the clip is played once at a world point.
#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/audio/Audio.h"

namespace platform {
class World;
}

namespace Corvane {

struct WeaponSounds {
    platform::AudioClipRef equipSound;
    platform::AudioClipRef reloadSound;
    platform::AudioClipRef fireSound;
    platform::Ref<platform::AudioSource> source;
    float maxPitchVariation = 0.2f;  // the two bounds of the random pitch, in this order
    float minPitchVariation = 1.2f;

    void PlayAudio(platform::World& runtime, const platform::AudioClipRef& clip, bool causeVariation,
                   platform::Vec3 pos);

    PLATFORM_TYPE(WeaponSounds) {
        FIELD(equipSound);
        FIELD(reloadSound);
        FIELD(fireSound);
        FIELD(source, platform::kRuntime);
        FIELD(maxPitchVariation);
        FIELD(minPitchVariation);
    }
};

}  // namespace Corvane
