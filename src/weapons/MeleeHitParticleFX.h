#pragma once
// MeleeHitParticleFX: a melee weapon's hit effects by target tag. Each effect is a copy of its
// template placed on the target (it follows it) and played; the copies stay.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/animation/ParticleEffect.h"

namespace Corvane {

struct HitParticle {
    std::string Tag;
    platform::Ref<platform::ParticleEffect> _particle;  // the template

    PLATFORM_TYPE(HitParticle) {
        FIELD(Tag);
        FIELD(_particle);
    }
};

struct MeleeHitParticleFX {
    std::vector<HitParticle> ParticleFX;

    // One copy of every entry with this tag, a child of `target` at local zero, played.
    void SpawnParticleAtTarget(platform::SceneObject& target, std::string_view Tag) const;

    PLATFORM_TYPE(MeleeHitParticleFX) { FIELD(ParticleFX); }
};

}  // namespace Corvane
