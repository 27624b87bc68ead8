/*
 * Attaches copies of the matching hit effects to a struck object and starts them.
 */
#include "weapons/MeleeHitParticleFX.h"

#include "platform/World.h"

namespace Corvane {

void MeleeHitParticleFX::SpawnParticleAtTarget(platform::SceneObject& target, std::string_view Tag) const {
    for (const HitParticle& entry : ParticleFX) {
        // Entries sharing a tag all play; one without a template is skipped.
        if (entry.Tag != Tag || !entry._particle) continue;
        platform::ParticleEffect& copy = target.world().clone(*entry._particle, &target);
        copy.object().setLocalPosition({});
        copy.object().setLocalRotation(platform::Quat::identity());
        copy.play();
    }
}

}  // namespace Corvane
