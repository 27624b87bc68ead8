#pragma once
// AudioTarget: makes noise zombies can hear. EnableAudioTarget emits a sound sphere under the
// emitter: "AwarenessTrigger" (tag and layer of that name), a trigger of radius AudioRange that
// shrinks toward 0 over 0.3 s (its first frame at full radius) and is then renamed, retagged
// and moved to the layer "Destination", where it stays as a small arrival trigger for as long
// as the emitter lives. Every call makes a new sphere.
//
// Lifecycle: onStart runs the start routine (0.5 s, then one emission if enableAtStart).
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/physics/Colliders.h"

namespace Morvid {

inline constexpr float kSoundSphereShrinkSeconds = 0.3f;

class AudioTarget : public platform::Component {
public:
    bool enableAtStart = false;
    platform::AudioClipRef clipToPlay;  // may be empty
    float AudioRange = 5.0f;            // starting radius of the sphere, metres

    void EnableAudioTarget();

    void onStart() override;

    PLATFORM_TYPE(AudioTarget) {
        FIELD(enableAtStart);
        FIELD(clipToPlay);
        FIELD(AudioRange);
        OPERATION(EnableAudioTarget);
    }

private:
    platform::Routine StartRoutine();
    platform::Routine Shrink(platform::Ref<platform::SphereCollider> sphere);
};

}  // namespace Morvid
