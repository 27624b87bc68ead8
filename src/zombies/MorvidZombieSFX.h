#pragma once
// MorvidZombieSFX: the zombie's hurt and attack clips and its own audio source (added at the
// brain's creation).
#include <vector>

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/audio/Audio.h"

namespace Morvid {

struct MorvidZombieSFX {
    std::vector<platform::AudioClipRef> _hurtSFX;
    std::vector<platform::AudioClipRef> _attackSFX;
    platform::Ref<platform::SceneObject> _Morvid;
    platform::Ref<platform::AudioSource> _source;

    void Initialize(platform::SceneObject& t);
    // Once on the zombie's source, overlapping; nothing without a clip or a source.
    void PlaySFX(const platform::AudioClipRef& clip);

    PLATFORM_TYPE(MorvidZombieSFX) {
        FIELD(_hurtSFX);
        FIELD(_attackSFX);
        FIELD(_Morvid, platform::kRuntime);
        FIELD(_source, platform::kRuntime);
    }
};

}  // namespace Morvid
