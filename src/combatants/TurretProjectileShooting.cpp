#include "combatants/TurretProjectileShooting.h"

#include "combatants/Turret.h"
#include "platform/World.h"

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
    if (!owner->_shooterProperties.fireRateElapsed(owner->world().time().delta())) return;
    PlayFireSound();
    SpawnProjectile();
}

void TurretProjectileShooting::PlayFireSound() {
    if (Turret* owner = turret.get()) owner->_shooterProperties.PlayFireSound(owner->world().random());
}

void TurretProjectileShooting::SpawnProjectile() {
    // Rockets come from the projectile pool, which is not in this build yet: a salvo launches nothing.
}

}  // namespace Corvane
