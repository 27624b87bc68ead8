#pragma once
// MeleeAttackAnimationProperties: a melee weapon's attack clips on its clip player, played at
// random or in list order (wrapping). Playing one also sets the swing's damage moment and the
// weapon's cooldown (the clip's nominal length).
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/ClipPlayer.h"
#include "weapons/AttackAnimationClassification.h"

namespace Corvane {

class WeaponMelee;

struct MeleeAttackAnimationProperties {
    platform::Ref<platform::ClipPlayer> _weaponAnimation;
    bool playRandom = true;
    float currentClipLength = 0.0f;
    float currentAttackStartTime = 0.0f;
    std::string currentClipPlayed;
    std::vector<AttackAnimationClassification> _MeleeAnimations;
    bool isAnimated = false;  // there is a clip to swing with
    int lastPlayedAnimation = 0;
    WeaponMelee* _weapon = nullptr;  // the owner; set by Initialize, not declared

    void Initialize(WeaponMelee& _wm);
    // Starts the next swing's clip, unless the last one played is still playing.
    void PlayAttackAnimation();
    void Play(int index);

    PLATFORM_TYPE(MeleeAttackAnimationProperties) {
        FIELD(_weaponAnimation);
        FIELD(playRandom);
        FIELD(currentClipLength, platform::kRuntime);
        FIELD(currentAttackStartTime, platform::kRuntime);
        FIELD(currentClipPlayed, platform::kRuntime);
        FIELD(_MeleeAnimations);
        FIELD(isAnimated, platform::kRuntime);
        FIELD(lastPlayedAnimation, platform::kRuntime);
    }
};

}  // namespace Corvane
