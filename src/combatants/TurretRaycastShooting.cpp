/*
 * Fires a turret's bullets as instant rays. ShootTarget waits for the fire-rate timer, casts from
 * the gun, and only on a hit goes on to flash, sound, impact effects and damage, in that order.
 * The timer, ranges and effects come from the owner's shooter properties, so
 * InitializeTurretRaycastShooting must set both gun and owner before a shot can happen.
 */
#include "combatants/TurretRaycastShooting.h"

#include "combatants/ShooterAIStateManager.h"
#include "combatants/Turret.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CorvaneFPSController.h"
#include "zombies/MorvidZombieStateManager.h"

namespace Corvane {

using platform::SceneObject;
using platform::Vec3;

void TurretRaycastShooting::InitializeTurretRaycastShooting(SceneObject& gun, unsigned /*targetMask*/, Turret& owner) {
    TurretGun = &gun;
    turret = &owner;
}

void TurretRaycastShooting::ShootTarget(SceneObject* /*target*/) {
    Turret* owner = turret.get();
    SceneObject* gun = TurretGun.get();
    if (!owner || !gun) return;
    TurretShooterProperties& p = owner->_shooterProperties;
    platform::World& world = owner->world();
    // The timer restarts here, before the ray is cast, so a miss uses up the interval just as a
    // hit does.
    if (!p.fireRateElapsed(world.time().delta())) return;

    platform::RaycastHit hit;
    if (!world.service<platform::PhysicsWorld>().raycast(gun->position(), gun->forward(), hit, p.Range,
                                                         p.hitMask.value))
        return;
    if (auto* flash = p.raycastMuzzleToUse.get()) flash->play(true);
    PlayFireSound();
    SceneObject* body = hit.bodyObject;
    if (!body) return;  // level geometry: the shot shows its flash and sound only
    ShowHitFX(body->tag(), *body, hit.point, hit.normal);

    platform::Random& random = world.random();
    // Drawn anew for each component found below, whose lookups do not exclude one another; with
    // minDamage 3 and maxDamage 10 a roll gives 3 to 9.
    auto roll = [&] { return random.range(p.minDamage, p.maxDamage); };
    if (auto* player = body->getComponent<CorvaneFPSController>()) player->Health.OnDamage(roll());
    if (auto* zombie = body->getComponent<Morvid::MorvidZombieStateManager>())
        zombie->ZombieHealthStats.onDamage(roll());
    if (auto* combatant = body->getComponent<ShooterAIStateManager>()) combatant->Health.onDamage(roll());
}

void TurretRaycastShooting::PlayFireSound() {
    if (Turret* owner = turret.get()) owner->_shooterProperties.PlayFireSound(owner->world().random());
}

void TurretRaycastShooting::ShowHitFX(const std::string& tag, SceneObject& hitTransform, Vec3 hitPoint,
                                      Vec3 hitNormal) {
    Turret* owner = turret.get();
    if (!owner) return;
    for (const hitInfo& impact : owner->_shooterProperties.impacts())
        if (impact.hitTag == tag) impact.onHit(hitTransform, hitPoint, hitNormal);
}

}  // namespace Corvane
