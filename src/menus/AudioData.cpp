/*
 * Gives a named sound its own audio source on a chosen object, and ignores play requests while it
 * has no source.
 */
#include "menus/AudioData.h"

#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace Corvane {

void AudioData::AddAudioSource(platform::SceneObject& obj) {
    auto& source = obj.addComponent<platform::AudioSource>();
    source.volume = Volume;
    source.clip = AudioClip;
    _mySource = &source;
}

void AudioData::PlayAudioClip(platform::Random& random) {
    if (!_mySource) return;
    _mySource->pitch = random.range(minPitch, maxPitch);
    _mySource->play();
}

}  // namespace Corvane
