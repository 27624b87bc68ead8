/*
 * Sets the turret up at creation, then aims and fires it each physics step from what its records
 * have found. The scan routine writes Target and cachedTarget, damage writes cachedTarget alone,
 * and onPhysicsStep reads both to choose between the live target, the remembered one and the idle
 * sweep. Set-up stops early without a gun, and the step then does nothing.
 */
#include "combatants/Turret.h"

#include "platform/Math.h"
#include "platform/Stats.h"
#include "platform/World.h"

namespace Corvane {

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

void Turret::onCreate() {
    world().service<platform::Stats>().declare(kDestroyedCounter);
    InitializeTurret();
}

void Turret::InitializeTurret() {
    object().setTag("Turret");
    _shooterProperties.InitializeShooterProperties(*this, ShootingType);
    SceneObject* gun = TurretGun.get();
    if (!gun) {
        world().log().error("Turret on \"" + object().path() + "\": no TurretGun; the turret stays idle");
        return;
    }
    const unsigned mask = _turretAI.targetMask.value;
    _TurretRaycastShooting.InitializeTurretRaycastShooting(*gun, mask, *this);
    _TurretProjectileShooting.InitializeTurretProjectileShooting(*gun, mask, *this);
    _turretAI.InitializeTurretAI(*gun, *this);
    startRoutine(_turretAI.SearchRoutine());
    _turretHealth.InitializeTurretHealth(*gun, *this);
}

void Turret::onPhysicsStep() {
    SceneObject* gun = TurretGun.get();
    if (!gun || _turretHealth.destroyed) return;
    if (SceneObject* t = Target.get()) {
        ShootTurret(*t);
        _timer = 0.0f;
    } else if (SceneObject* cached = cachedTarget.get()) {
        ShootTurret(*cached);
        // The shot comes before this test, so the step that reaches the limit still fires. With
        // the default 3 s and a delta of 0.02 s, about 150 steps fill the timer and the next fires
        // once more, then forgets the target.
        if (_timer >= cooldownTimer) {
            _timer = 0.0f;
            cachedTarget.reset();
        } else {
            _timer += world().time().delta();
        }
    } else {
        const Vec3 e = gun->localEulerAngles();
        gun->setLocalEulerAngles({e.x, e.y + rotationSpeed, e.z});
    }
}

void Turret::ShootTurret(SceneObject& target) {
    // The target object may go with the shot (a kill), so read its position first.
    const Vec3 aimAt = target.position();
    if (ShootingType == Corvane::ShootingType::Projectile)
        _TurretProjectileShooting.ShootTarget(&target);
    else
        _TurretRaycastShooting.ShootTarget(&target);
    // Firing can change the scene, so the gun and the destroyed flag are checked again here and
    // not taken over from onPhysicsStep.
    SceneObject* gun = TurretGun.get();
    if (!gun || _turretHealth.destroyed) return;
    const Quat look = Quat::lookRotation(aimAt - gun->position(), Vec3::up());
    // The turn is capped per step: at the default followSpeed of 2, a gun 30 degrees off needs 15
    // steps to line up.
    gun->setRotation(platform::rotateTowards(gun->rotation(), look, followSpeed));
}

}  // namespace Corvane
