/*
 * Plays an attack's sound through the world's audio service at the weapon's position, or logs the
 * clip's name and returns before that service is looked up.
 */
#include "weapons/AttackAnimationClassification.h"

#include "platform/World.h"
#include "platform/audio/Audio.h"

namespace Corvane {

void AttackAnimationClassification::PlayAttackSound(platform::SceneObject& weaponTransform) const {
    platform::World& world = weaponTransform.world();
    if (!attackSound) {
        world.log().info("No audio clip assigned for the animation" + animationClip);
        return;
    }
    world.service<platform::Audio>().playClipAtPoint(attackSound, weaponTransform.position());
}

}  // namespace Corvane
