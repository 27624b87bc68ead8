#pragma once
// AttackAnimationClassification: one attack clip of a melee weapon, its sound and the moment
// into the clip at which the swing deals its damage.
#include <string>

#include "platform/Assets.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Corvane {

struct AttackAnimationClassification {
    std::string animationClip;  // the clip's name in the weapon's clip player
    platform::AudioClipRef attackSound;
    float attackStartTime = 0.15f;  // seconds into the clip

    // Plays the sound once at the weapon's world position; without one, says so in the log
    // ("No audio clip assigned for the animation" + the clip name).
    void PlayAttackSound(platform::SceneObject& weaponTransform) const;

    PLATFORM_TYPE(AttackAnimationClassification) {
        FIELD(animationClip);
        FIELD(attackSound);
        FIELD(attackStartTime);
    }
};

}  // namespace Corvane
