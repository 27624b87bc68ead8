#pragma once
// AnimatedBob: the clip names and playback speeds of a weapon that bobs by cross-fading
// locomotion clips on its clip player instead of by the bob curve. No defaults: names are
// empty (an empty name plays nothing for that state) and speeds 0.
#include <string>

#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/ClipPlayer.h"

namespace Corvane {

struct AnimatedBob {
    platform::Ref<platform::ClipPlayer> WeaponAnimation;
    std::string IdleAnimation;
    float IdleAnimationSpeed = 0.0f;
    std::string WalkAnimation;
    float WalkAnimationSpeed = 0.0f;
    std::string RunAnimation;
    float RunAnimationSpeed = 0.0f;
    std::string CrouchAnimation;
    float CrouchAnimationSpeed = 0.0f;

    PLATFORM_TYPE(AnimatedBob) {
        FIELD(WeaponAnimation);
        FIELD(IdleAnimation);
        FIELD(IdleAnimationSpeed);
        FIELD(WalkAnimation);
        FIELD(WalkAnimationSpeed);
        FIELD(RunAnimation);
        FIELD(RunAnimationSpeed);
        FIELD(CrouchAnimation);
        FIELD(CrouchAnimationSpeed);
    }
};

}  // namespace Corvane
