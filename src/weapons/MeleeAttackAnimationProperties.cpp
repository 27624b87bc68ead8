/*
 * Picks and starts the clip for a melee swing and passes its timing on to the weapon. Initialize
 * has to come first: PlayAttackAnimation does nothing without the owner it stores, and Play uses
 * that owner untested.
 */
#include "weapons/MeleeAttackAnimationProperties.h"

#include "platform/World.h"
#include "weapons/WeaponMelee.h"

namespace Corvane {

void MeleeAttackAnimationProperties::Initialize(WeaponMelee& _wm) {
    _weapon = &_wm;
    isAnimated = !_MeleeAnimations.empty();
}

void MeleeAttackAnimationProperties::PlayAttackAnimation() {
    const int count = static_cast<int>(_MeleeAnimations.size());
    if (count == 0 || !_weapon) return;
    if (lastPlayedAnimation >= 0 && lastPlayedAnimation < count && _weaponAnimation &&
        _weaponAnimation->isPlaying(_MeleeAnimations[static_cast<std::size_t>(lastPlayedAnimation)].animationClip))
        return;
    if (playRandom) {
        lastPlayedAnimation = _weapon->world().random().range(0, count);
        Play(lastPlayedAnimation);
    } else if (lastPlayedAnimation < count - 1) {
        // The index moves on after playing, so three clips starting from 0 play as 0, 1, 2, 0.
        Play(lastPlayedAnimation);
        lastPlayedAnimation += 1;
    } else if (lastPlayedAnimation == count - 1) {
        Play(lastPlayedAnimation);
        lastPlayedAnimation = 0;
    }
}

// Tests neither the index nor the owner; a direct caller must pass a valid position in the list.
void MeleeAttackAnimationProperties::Play(int index) {
    const AttackAnimationClassification& entry = _MeleeAnimations[static_cast<std::size_t>(index)];
    if (_weaponAnimation) _weaponAnimation->crossFade(entry.animationClip, 0.0f);
    entry.PlayAttackSound(_weapon->object());
    currentAttackStartTime = entry.attackStartTime;
    currentClipPlayed = entry.animationClip;
    // A clip the player does not hold leaves the length (and the cooldown) as they were.
    if (const platform::AnimationClip* clip = _weaponAnimation ? _weaponAnimation->findClip(entry.animationClip) : nullptr)
        currentClipLength = clip->length;
    // canWeAttack compares attackTimer with this value, so a clip of 1.2 seconds gives a cooldown
    // of 1.2 seconds.
    _weapon->_MeleeAttack.attackDelay = currentClipLength;
}

}  // namespace Corvane
