/*
 * Keeps a hit zombie still by counting time in _timer; the brain's physics step skips its state
 * logic while DisableMotion or cooldown is set.
 */
#include "zombies/MorvidZombieHealth.h"

#include "platform/World.h"
#include "zombies/MorvidZombieStateManager.h"

namespace Morvid {

void MorvidZombieHealth::ZombieGotHit() {
    platform::NavAgent* agent = _MorvidAgent.get();
    if (!agent || !_stateManager || _stateManager->currentZombieState == ZombieStates::Die) return;
    const float dt = _stateManager->world().time().delta();
    platform::Animator* anim = _animator.get();
    DisableMotion = anim && anim->getBool("DisableMotion");
    float t = _timer;
    if (DisableMotion) {
        agent->setStopped(true);
        easeWalkBlend(_stateManager->Locomotion, anim, 0.0f, 5.0f, dt);
        _timer = 0.0f;
        cooldown = true;
        t = 0.0f;
    }
    // With 0.85 s and 0.02 s steps, release comes 43 steps after the last locked one, when t is
    // 0.86.
    if (_cooldownTimer <= t || !cooldown) {
        cooldown = false;
        _timer = 0.0f;
    } else {
        _timer = t + dt;
    }
}

}  // namespace Morvid
