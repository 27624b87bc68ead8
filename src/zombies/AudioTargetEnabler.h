#pragma once
// AudioTargetEnabler: a sample-scene control that makes the next emitter of its list sound and
// shows that emitter's indicator (a spinning marker). Indicators are the indicator components
// (any component type), one per emitter by index; a missing indicator is skipped with a warning
// and the emitter still sounds.
//
// Lifecycle: onCreate disables every indicator.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "zombies/AudioTarget.h"

namespace Morvid {

class AudioTargetEnabler : public platform::Component {
public:
    std::vector<platform::Ref<AudioTarget>> _targets;
    std::vector<platform::Ref<platform::Component>> Indicators;
    std::int32_t i = 0;  // the emitter used last

    // i moves to the next emitter (wrapping); that emitter sounds and its indicator alone shows.
    void EnableTarget();

    void onCreate() override;

    PLATFORM_TYPE(AudioTargetEnabler) {
        FIELD(_targets);
        FIELD(Indicators);
        FIELD(i);
        OPERATION(EnableTarget);
    }
};

}  // namespace Morvid
