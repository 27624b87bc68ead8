#pragma once
// AudioData: one named menu sound of the menu audio manager, with the source made for it.
#include <string>

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/audio/Audio.h"

namespace platform {
class SceneObject;
class Random;
}

namespace Corvane {

struct AudioData {
    std::string ClipName;
    platform::AudioClipRef AudioClip;
    float Volume = 1.0f;
    float maxPitch = 1.0f;
    float minPitch = 1.0f;
    platform::Ref<platform::AudioSource> _mySource;  // made by AddAudioSource

    // Adds a source to `obj` with this entry's volume and clip.
    void AddAudioSource(platform::SceneObject& obj);
    // Plays the clip from its start at a pitch drawn from [minPitch, maxPitch].
    void PlayAudioClip(platform::Random& random);

    PLATFORM_TYPE(AudioData) {
        FIELD(ClipName);
        FIELD(AudioClip);
        FIELD(Volume);
        FIELD(maxPitch);
        FIELD(minPitch);
        FIELD(_mySource, platform::kRuntime);
    }
};

}  // namespace Corvane
