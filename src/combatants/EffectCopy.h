#pragma once
// The turrets' and rockets' way of preparing an effect: a copy of the template made once (at
// creation or launch), under its parent at the parent's origin, stopped until it is played.
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/animation/ParticleEffect.h"

namespace Corvane {

inline platform::ParticleEffect& stoppedCopyUnder(const platform::ParticleEffect& effect,
                                                  platform::SceneObject* parent) {
    platform::ParticleEffect& copy = effect.world().clone(effect, parent);
    copy.stop(true);
    copy.object().setLocalPosition({});
    copy.object().setLocalRotation({});
    return copy;
}

}  // namespace Corvane
