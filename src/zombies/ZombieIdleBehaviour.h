#pragma once
// ZombieIdleBehaviour: standing still while the brain's delay timer runs toward PatrolDelay.
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"

namespace Morvid {

class MorvidZombieStateManager;

struct ZombieIdleBehaviour {
    float idleTransitionDuration = 5.0f;  // rate of the walk-blend easing toward 0
    float idleAnimation = 0.0f;           // written once to "idleAnimation": which idle plays
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;

    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim);
    // One physics step in Idle: stop, ease to 0, root motion off, drop the target, count time.
    void Idle();

    PLATFORM_TYPE(ZombieIdleBehaviour) {
        FIELD(idleTransitionDuration);
        FIELD(idleAnimation);
    }
};

}  // namespace Morvid
