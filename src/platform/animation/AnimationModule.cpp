/*
 * Installs the animation service and registers the module's component types, including the
 * animators and clip players that the service updates.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ParticleEffect.h"

namespace platform {

void installAnimationServices(Runtime& runtime) { runtime.install<Animation>(runtime); }

void registerAnimationComponents(Registry& registry) {
    registry.add<Animator>();
    registry.add<ClipPlayer>();
    registry.add<ParticleEffect>();
}

}  // namespace platform
