/*
 * Spawns a short-lived impact effect on the object a shot struck and, separately, sounds one
 * random clip at that point; a missing template skips the effect without skipping the sound.
 */
#include "weapons/hitInfo.h"

#include "platform/World.h"
#include "platform/audio/Audio.h"

namespace Corvane {

void hitInfo::onHit(platform::SceneObject& target, platform::Vec3 point, platform::Vec3 normal) const {
    platform::World& world = target.world();
    if (platform::SceneObject* effect = hitParticle.get()) {
        platform::SceneObject& copy = world.clone(*effect, point, platform::Quat::lookRotation(normal), &target);
        world.destroy(copy, kEffectLifetime);
    }
    if (hitAudioClip.empty()) return;
    // The empty check above must stay first, because the pick indexes the list directly.
    const int pick = world.random().range(0, static_cast<int>(hitAudioClip.size()));
    if (auto* audio = world.findService<platform::Audio>()) audio->playClipAtPoint(hitAudioClip[pick], point);
}

}  // namespace Corvane
