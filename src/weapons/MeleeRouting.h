#pragma once
// The melee weapons' damage routing: a smaller table than the firearms'. By the target's tag:
//   "MorvidZombie" - its zombie brain (ZombieHitTarget); the effect at the head bone
//   "Destructible" - its prop (DestructibleHitTarget); the effect at the target itself
//   "ShooterAI"    - its combatant brain (ShooterAIHitTarget); the effect at the head bone
// Any other tag takes nothing. A tagged target without its component is skipped with a warning;
// one without an animation controller with a head bone still takes the damage, only the effect
// is skipped (with a warning).
#include "platform/SceneObject.h"

namespace Corvane {

struct MeleeHit {
    bool damaged = false;
    platform::SceneObject* effectAt = nullptr;  // where the hit effect goes; none: no effect
};

MeleeHit routeMeleeDamage(platform::SceneObject& target, int damage);

}  // namespace Corvane
