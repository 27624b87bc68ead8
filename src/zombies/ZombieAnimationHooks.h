#pragma once
// The zombie's animation-state hooks, attached by the designer to states of its controller.
// - ToggleZombieMotion (hit states): "DisableMotion" on while the state plays, if asked; always
//   off when it ends.
// - ZombieTurnOnSpot (turn states): the turn request "ZombieTurn" is consumed on entry and
//   "ZombieIsTurning" is held while the state plays.
// - ZombieAttack (attack states): "isAttacking" while the state plays; the attack record's
//   canAttack inside the hit window [attackStartTime, attackEndTime) of normalized time.
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/AnimatorController.h"

namespace Morvid {

struct ZombieAttackBehaviour;
class MorvidZombieStateManager;

class ToggleZombieMotion : public platform::StateHook {
public:
    bool disableMotionWhileHit = true;
    void onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    void onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    PLATFORM_TYPE(ToggleZombieMotion) {
        BASE(StateHook);
        FIELD(disableMotionWhileHit);
    }
};

class ZombieTurnOnSpot : public platform::StateHook {
public:
    void onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    void onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    PLATFORM_TYPE(ZombieTurnOnSpot) { BASE(StateHook); }
};

class ZombieAttack : public platform::StateHook {
public:
    float attackStartTime = 0.0f;
    float attackEndTime = 0.0f;
    // The attack record of the brain on the animator's object, found on entry. The record lives
    // inside the brain, so the brain's handle guards it.
    ZombieAttackBehaviour* _attackBehaviour = nullptr;

    void onStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    void onStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    void onStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
    PLATFORM_TYPE(ZombieAttack) {
        BASE(StateHook);
        FIELD(attackStartTime);
        FIELD(attackEndTime);
    }

private:
    platform::Ref<MorvidZombieStateManager> brain_;
};

}  // namespace Morvid
