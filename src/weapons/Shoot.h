#pragma once
// Shoot: a firearm's shot settings and live counters, owned by its WeaponShooter.
//
// The magazine and reserve counts live twice: here (kept while the weapon is put away) and in
// gc_AmmoManager for the weapon in the hands; the weapon slots fill them at level start
// (WeaponClassification::SetAmmo) and gc_AmmoManager::Initialize reads them back on a switch.
// The firing cycle that spends and reloads them comes with the firearm.
#include <string>

#include "platform/Reflection.h"

namespace Corvane {

struct Shoot {
    platform::LayerMaskField hitMask;  // layers the shot ray can hit
    float ShootRange = 100.0f;         // ray length, world units
    float HearRange = 20.0f;           // awareness radius while firing
    float fireRate = 10.0f;            // shots per second
    bool shakeCamera = true;           // shake the camera when a ray shot hits something
    float shakeAmount = 0.75f;
    int currentAmmo = 0;                    // magazine
    int ammoCapacity = 0;                   // magazine size
    int totalAmmo = 0;                      // reserve
    bool canShoot = false;                  // result of the last magazine-not-empty test
    float _timer = 0.0f;                    // seconds since the last shot
    std::string ProjectileName = "Bullet";  // pool tag of the projectile
    float ProjectileForce = 100.0f;
    float Spread = 0.2f;  // not read by the player's firearm

    PLATFORM_TYPE(Shoot) {
        FIELD(hitMask);
        FIELD(ShootRange);
        FIELD(HearRange);
        FIELD(fireRate);
        FIELD(shakeCamera);
        FIELD(shakeAmount);
        FIELD(currentAmmo);
        FIELD(ammoCapacity);
        FIELD(totalAmmo);
        FIELD(canShoot);
        FIELD(_timer);
        FIELD(ProjectileName);
        FIELD(ProjectileForce);
        FIELD(Spread);
    }
};

}  // namespace Corvane
