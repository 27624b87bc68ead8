/*
 * Steps through a list of emitters, one per call, and matches the visible indicator to the emitter
 * that just sounded.
 */
#include "zombies/AudioTargetEnabler.h"

#include <string>

#include "platform/World.h"

namespace Morvid {

void AudioTargetEnabler::onCreate() {
    for (auto& indicator : Indicators)
        if (auto* c = indicator.get()) c->setEnabled(false);
}

void AudioTargetEnabler::EnableTarget() {
    const int count = static_cast<int>(_targets.size());
    // With three emitters and the default 0, successive calls use 1, 2, 0. An empty list gives 0,
    // which the next check rejects.
    i = i < count - 1 ? i + 1 : 0;
    if (i < 0 || i >= count) return;
    AudioTarget* target = _targets[static_cast<std::size_t>(i)].get();
    if (!target) return;
    target->EnableAudioTarget();
    for (auto& indicator : Indicators)
        if (auto* c = indicator.get()) c->setEnabled(false);
    platform::Component* shown =
        i < static_cast<int>(Indicators.size()) ? Indicators[static_cast<std::size_t>(i)].get() : nullptr;
    if (shown)
        shown->setEnabled(true);
    else
        world().log().warning("AudioTargetEnabler on \"" + object().path() + "\": no indicator for emitter " +
                              std::to_string(i) + "; it sounds without one");
}

}  // namespace Morvid
