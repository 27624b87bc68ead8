/*
 * Turns the entry and exit of animation states into animator bools that the zombie's code polls:
 * ZombieGotHit reads "DisableMotion", while Chase and onRootMotion read "ZombieIsTurning".
 */
#include "zombies/ZombieAnimationHooks.h"

#include "platform/animation/Animator.h"
#include "zombies/MorvidZombieStateManager.h"

namespace Morvid {

void ToggleZombieMotion::onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&) {
    if (disableMotionWhileHit) animator.setBool("DisableMotion", true);
}

void ToggleZombieMotion::onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&) {
    animator.setBool("DisableMotion", false);
}

void ZombieTurnOnSpot::onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&) {
    // Chase leaves its request in this integer; clearing it stops the same request from asking for
    // another turn.
    animator.setInteger("ZombieTurn", 0);
    animator.setBool("ZombieIsTurning", true);
}

void ZombieTurnOnSpot::onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&) {
    animator.setBool("ZombieIsTurning", false);
}

void ZombieAttack::onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&) {
    animator.setBool("isAttacking", true);
    brain_ = animator.object().getComponent<MorvidZombieStateManager>();
    _attackBehaviour = brain_ ? &brain_->attackBehaviour : nullptr;
}

void ZombieAttack::onStateUpdate(platform::Animator&, const platform::AnimatorStateInfo& state) {
    // The raw record pointer points into the brain, so it may be used only while this handle is
    // valid.
    if (!brain_) return;
    // With bounds 0.3 and 0.6, 0.3 counts and 0.6 does not; equal bounds never open the window.
    _attackBehaviour->canAttack = state.normalizedTime >= attackStartTime && state.normalizedTime < attackEndTime;
}

void ZombieAttack::onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo&) {
    animator.setBool("isAttacking", false);
}

}  // namespace Morvid
