#pragma once
// TurretShooterProperties: the gun settings of a turret, owned by the Turret, and what both
// shooting modes share: the fire-rate timer, the muzzle flash instances and the audio source.
//
// InitializeShooterProperties runs once at the turret's creation: it adds the audio source to the
// turret's object and makes the muzzle flash instances of the turret's shooting type (one under
// MuzzleFlashLocation for bullets, one under each launch point for rockets), stopped.
#include <cstdint>
#include <string>
#include <vector>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/Audio.h"
#include "weapons/hitInfo.h"

namespace Corvane {

class Turret;

// An impact effect for bullets that hit an object with this tag. It shows the way a firearm's
// impact does (hitInfo::onHit): the effect's copy, under the hit object, plays as its template
// says (play on awake) and goes 1 s later; the sound plays at the hit point.
struct TurretBulletHit {
    std::string Tag;
    platform::Ref<platform::ParticleEffect> hitFX;  // template
    platform::AudioClipRef hitSFX;

    // The entry as the firearm's impact record.
    hitInfo asImpact() const;

    PLATFORM_TYPE(TurretBulletHit) {
        FIELD(Tag);
        FIELD(hitFX);
        FIELD(hitSFX);
    }
};

struct TurretShooterProperties {
    platform::LayerMaskField hitMask;  // layers the bullet ray can hit
    float Range = 100.0f;              // bullet ray length, metres
    platform::Ref<platform::SceneObject> MuzzleFlashLocation;
    std::int32_t maxDamage = 10;                        // excluded
    std::int32_t minDamage = 3;                         // included
    std::string ProjectileName = "Rocket";              // pool tag rockets are taken under
    float ForwardForce = 100.0f;                        // each rocket's thrust
    float RotateAmount = 3.0f;                          // rocket homing, degrees per frame
    platform::Ref<platform::ParticleEffect> explodeFX;  // template, handed to each rocket
    platform::AudioClipRef explodeSFX;
    std::vector<platform::Ref<platform::SceneObject>> ProjectilePoint;  // launch points, one rocket each
    std::int32_t projectileDamage = 100;
    float fireRate = 5.0f;                                 // shots or salvos per second
    platform::Ref<platform::ParticleEffect> _MuzzleFlash;  // template
    std::vector<platform::AudioClipRef> fireSound;         // one drawn per shot
    float maxPitch = 1.0f;
    float minPitch = 0.75f;
    std::vector<TurretBulletHit> bulletHit;
    float _fireRateTimer = 0.0f;  // seconds since the last shot
    platform::Ref<platform::ParticleEffect> raycastMuzzleToUse;
    std::vector<platform::Ref<platform::ParticleEffect>> projectileMuzzleToUse;  // ProjectilePoint order
    platform::Ref<platform::AudioSource> source;  // on the turret's object; every turret sound

    // Also takes bulletHit as the impact records the shots use (read once, at creation).
    void InitializeShooterProperties(Turret& turret, ShootingType shootingType);
    void InitMuzzleFlash(ShootingType shootingType);
    // Adds the step time to the fire-rate timer; true (and the timer restarts) once it exceeds
    // 1 / fireRate, strictly.
    bool fireRateElapsed(float stepTime);
    // One of fireSound at a random pitch in [minPitch, maxPitch] on `source`; nothing when the
    // list is empty.
    void PlayFireSound(platform::Random& random);
    // bulletHit as impact records, in order.
    const std::vector<hitInfo>& impacts() const { return impacts_; }

    PLATFORM_TYPE(TurretShooterProperties) {
        FIELD(hitMask);
        FIELD(Range);
        FIELD(MuzzleFlashLocation);
        FIELD(maxDamage);
        FIELD(minDamage);
        FIELD(ProjectileName);
        FIELD(ForwardForce);
        FIELD(RotateAmount);
        FIELD(explodeFX);
        FIELD(explodeSFX);
        FIELD(ProjectilePoint);
        FIELD(projectileDamage);
        FIELD(fireRate);
        FIELD(_MuzzleFlash);
        FIELD(fireSound);
        FIELD(maxPitch);
        FIELD(minPitch);
        FIELD(bulletHit);
        FIELD(_fireRateTimer, platform::kRuntime);
        FIELD(raycastMuzzleToUse, platform::kRuntime);
        FIELD(projectileMuzzleToUse, platform::kRuntime);
        FIELD(source, platform::kRuntime);
    }

private:
    std::vector<hitInfo> impacts_;
};

}  // namespace Corvane
