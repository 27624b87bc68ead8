/*
 * Holds the state both shooting modes draw on and prepares it at creation: an audio source, impact
 * records and stopped muzzle flash copies. Later shots pass through fireRateElapsed, start the
 * ready copies and sound through the one source, so InitializeShooterProperties must come before
 * the first shot.
 */
#include "combatants/TurretShooterProperties.h"

#include "combatants/EffectCopy.h"
#include "combatants/Turret.h"
#include "platform/World.h"

namespace Corvane {

using platform::ParticleEffect;

hitInfo TurretBulletHit::asImpact() const {
    hitInfo impact;
    impact.hitTag = Tag;
    if (const ParticleEffect* fx = hitFX.get()) impact.hitParticle = &fx->object();
    if (hitSFX) impact.hitAudioClip.push_back(hitSFX);
    return impact;
}

void TurretShooterProperties::InitializeShooterProperties(Turret& turret, ShootingType shootingType) {
    source = &turret.object().addComponent<platform::AudioSource>();
    impacts_.clear();
    for (const TurretBulletHit& entry : bulletHit) impacts_.push_back(entry.asImpact());
    InitMuzzleFlash(shootingType);
}

void TurretShooterProperties::InitMuzzleFlash(ShootingType shootingType) {
    const ParticleEffect* flash = _MuzzleFlash.get();
    if (!flash) return;
    if (shootingType == ShootingType::Raycast) {
        raycastMuzzleToUse = &stoppedCopyUnder(*flash, MuzzleFlashLocation.get());
        return;
    }
    // An empty launch point still adds an entry, so an index means the same point here and in
    // ProjectilePoint.
    for (const auto& point : ProjectilePoint)
        projectileMuzzleToUse.emplace_back(&stoppedCopyUnder(*flash, point.get()));
}

bool TurretShooterProperties::fireRateElapsed(float stepTime) {
    _fireRateTimer += stepTime;
    // With fireRate 5 the limit is 0.2 s: steps of 0.15 s give 0.15 (no), then 0.30 (yes), and the
    // spare 0.10 s is dropped. A fireRate of 0 makes the limit infinite, so nothing fires.
    if (!(_fireRateTimer > 1.0f / fireRate)) return false;
    _fireRateTimer = 0.0f;
    return true;
}

void TurretShooterProperties::PlayFireSound(platform::Random& random) {
    platform::AudioSource* s = source.get();
    if (fireSound.empty() || !s) return;
    platform::AudioClipRef clip = platform::pickRandomClip(random, fireSound);
    s->pitch = random.range(minPitch, maxPitch);
    s->playOneShot(clip, 1.0f);
}

}  // namespace Corvane
