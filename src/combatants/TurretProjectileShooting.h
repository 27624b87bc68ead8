#pragma once
// TurretProjectileShooting: the rocket mode of a turret, owned by the Turret. A salvo takes one
// rocket per launch point from the projectile pool (under ProjectileName) and launches it at the
// turret's Target, or at cachedTarget when the scan has none; a point the pool cannot serve is
// skipped (the pool logs why). Each launched rocket plays its own point's muzzle flash.
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Corvane {

class Turret;

struct TurretProjectileShooting {
    platform::Ref<platform::SceneObject> TurretGun;
    platform::Ref<Turret> turret;

    // The mask is not used.
    void InitializeTurretProjectileShooting(platform::SceneObject& gun, unsigned targetMask, Turret& owner);
    // One physics step of firing: a salvo once the fire-rate timer exceeds 1 / fireRate.
    void ShootTarget(platform::SceneObject* target);
    void PlayFireSound();
    void SpawnProjectile();
};

}  // namespace Corvane
