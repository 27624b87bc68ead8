/*
 * Turns the turret's firing steps into rocket salvos. ShootTarget runs the fire-rate timer held in
 * the owner's shooter properties and, when it comes due, plays one sound for the whole salvo and
 * has SpawnProjectile launch the rockets. Settings are read from the owner at each shot, so
 * InitializeTurretProjectileShooting must have run first; without an owner, firing does nothing.
 */
#include "combatants/TurretProjectileShooting.h"

#include "combatants/Turret.h"
#include "combatants/TurretProjectile.h"
#include "platform/World.h"
#include "weapons/ProjectilesPooler.h"

namespace Corvane {

using platform::SceneObject;

void TurretProjectileShooting::InitializeTurretProjectileShooting(SceneObject& gun, unsigned /*targetMask*/,
                                                                  Turret& owner) {
    TurretGun = &gun;
    turret = &owner;
}

void TurretProjectileShooting::ShootTarget(SceneObject* /*target*/) {
    Turret* owner = turret.get();
    if (!owner) return;
    // The call also adds this step's time to the timer, so it must run once per firing step,
    // before any other reason to skip the shot.
    if (!owner->_shooterProperties.fireRateElapsed(owner->world().time().delta())) return;
    PlayFireSound();
    SpawnProjectile();
}

void TurretProjectileShooting::PlayFireSound() {
    if (Turret* owner = turret.get()) owner->_shooterProperties.PlayFireSound(owner->world().random());
}

void TurretProjectileShooting::SpawnProjectile() {
    Turret* owner = turret.get();
    if (!owner) return;
    TurretShooterProperties& p = owner->_shooterProperties;
    ProjectilesPooler* pool = ProjectilesPooler::Instance.get();
    SceneObject* homeOn = owner->Target ? owner->Target.get() : owner->cachedTarget.get();
    for (std::size_t k = 0; k < p.ProjectilePoint.size(); ++k) {
        SceneObject* point = p.ProjectilePoint[k].get();
        if (!point || !pool) continue;
        SceneObject* rocket = pool->SpawnFromPool(p.ProjectileName, point->position(), point->rotation());
        if (!rocket) continue;
        if (auto* projectile = rocket->getComponent<TurretProjectile>())
            projectile->InitializeProjectile(p.ForwardForce, p.RotateAmount, p.explodeFX.get(), p.explodeSFX,
                                             p.projectileDamage, homeOn);
        // k also counts skipped points, which keeps each flash paired with its own point. The
        // flash list stays empty when the turret has no flash template, hence the bounds test.
        if (k < p.projectileMuzzleToUse.size())
            if (auto* flash = p.projectileMuzzleToUse[k].get()) flash->play(true);
    }
}

}  // namespace Corvane
