#pragma once
// BulletHits: a firearm's damage range and impact effects, owned by its WeaponShooter and used
// by its ray shots and projectiles alike.
//
// SpawnBulletHits fires every `hits` entry whose tag is the target's (several entries for one
// tag all fire). GiveDamage draws the damage (minDamage included, maxDamage excluded; minDamage
// when both are equal), multiplies it by the damage powerup's amount while that is active, and
// routes it by the target's tag. The six routing checks are independent, so one object can take
// more than one call:
//   "MorvidZombie" + ZombieHitTarget   -> takeHitDamage(damage)          (absent: tolerated)
//   "Turret" + TurretHitTarget         -> takeHitDamage(damage, shooter) (absent: tolerated)
//   any tag + ProjectileHitTarget      -> shotOutOfTheAir()
//   "Player"                           -> CorvaneFPSController Health.OnDamage(damage)
//   "Destructible"                     -> DestructibleHitTarget takeHitDamage(damage)
//   "ShooterAI"                        -> ShooterAIHitTarget takeHitDamage(damage)
// A "Player", "Destructible" or "ShooterAI" tag on an object without its component is a level
// mistake: the damage is skipped and one warning per object names the tag, the object's path
// and the missing component. The receivers' health is never read here.
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "weapons/hitInfo.h"

namespace Corvane {

// The damage of one hit: `draw` (from the generator) times the powerup `multiplier` when that is
// not 0.
constexpr int multipliedDamage(int draw, int multiplier) { return multiplier != 0 ? draw * multiplier : draw; }

struct BulletHits {
    int maxDamage = 5;  // excluded from the draw
    int minDamage = 1;  // included
    std::vector<hitInfo> hits;

    void SpawnBulletHits(platform::SceneObject& target, platform::Vec3 point, platform::Vec3 normal) const;
    // `shooter` is the firing weapon's object (a turret turns on it).
    void GiveDamage(platform::SceneObject& target, platform::SceneObject* shooter);
    // The damage powerup's DamageMultiplierAmount while it is active, else 0.
    static int DamageMultiplier();

    PLATFORM_TYPE(BulletHits) {
        FIELD(maxDamage);
        FIELD(minDamage);
        FIELD(hits);
    }

private:
    // Objects already warned about (a destroyed one reads as none).
    std::vector<platform::Ref<platform::SceneObject>> warned_;
    void warnMisconfigured(platform::SceneObject& target, std::string_view component);
};

}  // namespace Corvane
