/*
 * Makes a noise by creating a trigger sphere, playing an optional clip at the emitter and starting
 * a routine that shrinks the sphere. The start routine and outside callers share
 * EnableAudioTarget, and each emission gets its own shrink routine, so overlapping ones stay
 * independent.
 */
#include "zombies/AudioTarget.h"

#include "platform/World.h"
#include "platform/audio/Audio.h"

namespace Morvid {

namespace {
constexpr const char* kAwareness = "AwarenessTrigger";
constexpr const char* kDestination = "Destination";
}  // namespace

void AudioTarget::onStart() { startRoutine(StartRoutine()); }

platform::Routine AudioTarget::StartRoutine() {
    co_await platform::waitSeconds(0.5);
    if (enableAtStart) EnableAudioTarget();
}

void AudioTarget::EnableAudioTarget() {
    platform::SceneObject& sphereObject = world().createObject(kAwareness, &object());
    sphereObject.setLocalPosition({});
    auto& sphere = sphereObject.addComponent<platform::SphereCollider>();
    sphere.setRadius(AudioRange);
    sphere.setTrigger(true);
    sphereObject.setLayer(world().layers().number(kAwareness));
    sphereObject.setTag(kAwareness);
    if (clipToPlay)
        if (auto* audio = world().findService<platform::Audio>())
            audio->playClipAtPoint(clipToPlay, object().position());
    startRoutine(Shrink(&sphere));
}

platform::Routine AudioTarget::Shrink(platform::Ref<platform::SphereCollider> sphere) {
    for (float et = 0.0f; et < kSoundSphereShrinkSeconds;) {
        // Eases from the current radius, not the starting one, so the steps compound: from 5 m, a
        // frame at 0.1 s gives about 3.33 and the next at 0.2 s about 1.11.
        if (auto* s = sphere.get()) s->setRadius(platform::lerp(s->radius, 0.0f, et / kSoundSphereShrinkSeconds));
        et += world().time().delta();
        co_await platform::nextFrame();
    }
    platform::SphereCollider* s = sphere.get();
    if (!s) co_return;
    platform::SceneObject& o = s->object();
    o.setName(kDestination);
    o.setTag(kDestination);
    o.setLayer(world().layers().number(kDestination));
}

}  // namespace Morvid
