/*
 * Applies a firearm hit to the object it struck, in two separate calls: one for the impact effects
 * and one for the damage. The damage is drawn from the world's random generator, scaled by the
 * powerup and handed to the receiver components found on the target. The only state kept between
 * hits is the list of targets already warned about.
 */
#include "weapons/BulletHits.h"

#include <string>

#include "platform/World.h"
#include "player/CorvaneFPSController.h"
#include "player/PowerupsState.h"
#include "weapons/HitTargets.h"

namespace Corvane {

void BulletHits::SpawnBulletHits(platform::SceneObject& target, platform::Vec3 point, platform::Vec3 normal) const {
    for (const hitInfo& h : hits)
        if (h.hitParticle && target.compareTag(h.hitTag)) h.onHit(target, point, normal);
}

int BulletHits::DamageMultiplier() {
    // The powerups face gives the multiplied damage, so the amount is the damage of one point.
    // An amount of 1 reads as 0 here; both leave the damage as it is.
    const int perPoint = PowerupsState::damageFor(1);
    // For example, a result of 3 for one point is returned as 3, and multipliedDamage then turns a
    // draw of 4 into 12.
    return perPoint == 1 ? 0 : perPoint;
}

void BulletHits::GiveDamage(platform::SceneObject& target, platform::SceneObject* shooter) {
    // Drawn once, before the routing, so every receiver on the same object gets the same amount.
    const int damage = multipliedDamage(target.world().random().range(minDamage, maxDamage), DamageMultiplier());
    if (target.compareTag("MorvidZombie"))
        if (auto* zombie = target.getComponent<ZombieHitTarget>()) zombie->takeHitDamage(damage);
    if (target.compareTag("Turret"))
        if (auto* turret = target.getComponent<TurretHitTarget>()) turret->takeHitDamage(damage, shooter);
    if (auto* rocket = target.getComponent<ProjectileHitTarget>()) rocket->shotOutOfTheAir();
    if (target.compareTag("Player")) {
        if (auto* player = target.getComponent<CorvaneFPSController>())
            player->Health.OnDamage(damage);
        else
            warnMisconfigured(target, "CorvaneFPSController");
    }
    if (target.compareTag("Destructible")) {
        if (auto* prop = target.getComponent<DestructibleHitTarget>())
            prop->takeHitDamage(damage);
        else
            warnMisconfigured(target, "DestructibleProps");
    }
    if (target.compareTag("ShooterAI")) {
        if (auto* combatant = target.getComponent<ShooterAIHitTarget>())
            combatant->takeHitDamage(damage);
        else
            warnMisconfigured(target, "ShooterAIStateManager");
    }
}

void BulletHits::warnMisconfigured(platform::SceneObject& target, std::string_view component) {
    // Compares live objects by address. A reference whose object is gone reads as none and cannot
    // match, so a later object is still reported.
    for (const auto& w : warned_)
        if (w.get() == &target) return;
    warned_.emplace_back(&target);
    target.world().log().warning("Shot hit \"" + target.path() + "\" tagged \"" + target.tag() + "\" without a " +
                                 std::string(component) + ": no damage");
}

}  // namespace Corvane
