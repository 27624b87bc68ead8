#pragma once
// hitInfo: one impact effect of a firearm, chosen by the tag of what the shot hit.
//
// onHit copies `hitParticle` at the hit point (its forward axis along the hit normal), parents
// the copy to the target so it follows a moving target, plays one of `hitAudioClip` at the point
// (positional, on no source) and destroys the copy 1 s later. An empty clip list plays nothing.
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Corvane {

struct hitInfo {
    std::string hitTag;                                // the target tag this entry applies to
    platform::Ref<platform::SceneObject> hitParticle;  // template of the impact effect
    std::vector<platform::AudioClipRef> hitAudioClip;  // one is chosen at random

    // Seconds the effect's copy lives.
    static constexpr float kEffectLifetime = 1.0f;

    void onHit(platform::SceneObject& target, platform::Vec3 point, platform::Vec3 normal) const;

    PLATFORM_TYPE(hitInfo) {
        FIELD(hitTag);
        FIELD(hitParticle);
        FIELD(hitAudioClip);
    }
};

}  // namespace Corvane
