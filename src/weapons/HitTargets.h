#pragma once
// HitTargets: what a player's shot or blow can hurt, as the weapons see it. The zombies, the
// combatants and turrets, and the world's props build on the weapons, so the damage routing
// reaches their components only through these faces; each is implemented by exactly one
// component, the one the routing looks up on the hit object:
//   ZombieHitTarget      - Morvid::MorvidZombieStateManager (ZombieHealthStats.onDamage)
//   TurretHitTarget      - Turret (_turretHealth.onDamage with the attacker)
//   ProjectileHitTarget  - TurretProjectile (Explode: shot out of the air; the launch by a
//                          player's firearm)
//   DestructibleHitTarget - DestructibleProps (OnDamage)
//   ShooterAIHitTarget   - ShooterAIStateManager (Health.onDamage)
// The routing itself (which tag selects which face) belongs to the weapons.
#include "platform/Component.h"

namespace platform {
class SceneObject;
}

namespace Corvane {

class ZombieHitTarget : public platform::Component {
public:
    virtual void takeHitDamage(int amount) = 0;
};

class TurretHitTarget : public platform::Component {
public:
    // `attacker` is the firing weapon's object (the turret turns on it).
    virtual void takeHitDamage(int amount, platform::SceneObject* attacker) = 0;
};

class ProjectileHitTarget : public platform::Component {
public:
    virtual void shotOutOfTheAir() = 0;
    // A player's firearm in projectile mode took this rocket from the pool: it flies straight
    // under `force` (no turning, effect, sound or target) and deals `damage` where it explodes.
    // The rocket overrides it with its own launch; a target without one is not launched.
    virtual void firedByFirearm(float /*force*/, int /*damage*/) {}
};

class DestructibleHitTarget : public platform::Component {
public:
    virtual void takeHitDamage(int amount) = 0;
};

class ShooterAIHitTarget : public platform::Component {
public:
    virtual void takeHitDamage(int amount) = 0;
};

}  // namespace Corvane
