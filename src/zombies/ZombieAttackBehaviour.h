#pragma once
// ZombieAttackBehaviour: the zombie's strikes at the player, combatants and barricades. The
// fields are the designer's and the state the brain reads (isAttackingBarricades freezes its
// state rules and trigger handling; the ZombieAttack hook writes canAttack); the search and the
// swing come with the zombie's attack.
//
// Barricade and ShooterAI are components of subsystems built on the zombies; they are held by
// their component handle here.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "player/CorvaneFPSController.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

class MorvidZombieStateManager;

struct ZombieAttackBehaviour {
    platform::Ref<Corvane::CorvaneFPSController> Player;  // once found in reach; never cleared
    platform::Ref<platform::Component> Barricade;         // the barricade being attacked
    platform::Ref<platform::Component> ShooterAI;         // the combatant being attacked
    float AttackDistance = 2.0f;                          // metres, reach of the search
    float Angle = 0.0f;                                   // full width of the attack cone, degrees
    float SearchIterationTime = 0.25f;
    platform::LayerMaskField targetMask = 9u;     // bits 0 and 3
    platform::LayerMaskField obstacleMask = 10u;  // bits 1 and 3
    float AttackDelay = 1.0f;                     // seconds between swings
    std::int32_t maxDamage = 10;                  // exclusive
    std::int32_t minDamage = 5;                   // inclusive
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;
    bool isAttacking = false;
    bool hasAttacked = false;
    bool canAttack = false;
    bool isAttackingBarricades = false;
    float _timer = 0.0f;

    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim) {
        linkRecord(*this, mgr, nav, anim);
    }

    PLATFORM_TYPE(ZombieAttackBehaviour) {
        FIELD(Player, platform::kRuntime);
        FIELD(Barricade, platform::kRuntime);
        FIELD(ShooterAI, platform::kRuntime);
        FIELD(AttackDistance);
        FIELD(Angle);
        FIELD(SearchIterationTime);
        FIELD(targetMask);
        FIELD(obstacleMask);
        FIELD(AttackDelay);
        FIELD(maxDamage);
        FIELD(minDamage);
        FIELD(isAttacking, platform::kRuntime);
        FIELD(hasAttacked, platform::kRuntime);
        FIELD(canAttack, platform::kRuntime);
        FIELD(isAttackingBarricades, platform::kRuntime);
        FIELD(_timer, platform::kRuntime);
    }
};

}  // namespace Morvid
