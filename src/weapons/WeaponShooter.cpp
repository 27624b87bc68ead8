/*
 * Drives a firearm from the player's input record: fire, aim, recoil and the reported weapon
 * state. onStart wires the sights, sounds, recoil and the motion component's records, which the
 * later steps rely on. Each physics step then runs the shot timer, lets Shoot pass its gates,
 * starts aim changes and publishes the state. An accepted shot spends ammunition, plays its
 * effects and goes out as a ray or a pooled projectile; ray hits and bullet hits meet again in
 * OnHit.
 */
#include "weapons/WeaponShooter.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"
#include "player/InventoryState.h"
#include "player/gc_StateManager.h"
#include "weapons/HitTargets.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponProjectile.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

void WeaponShooter::onStart() {
    platform::World& w = world();
    muzzleProperties.SpawnMuzzleFlash(w);
    weaponSoundProperties.source = &object().addComponent<platform::AudioSource>();
    const platform::SceneObject* main = w.mainCamera();
    // Without a main camera the sights start from the default field of view of a Camera.
    const platform::Camera* mainCam = main ? main->getComponent<platform::Camera>() : nullptr;
    ironSightProperties.Init(w, mainCam ? mainCam->fieldOfView : platform::Camera{}.fieldOfView, w.time().scale(),
                             &object());
    _weaponHandler = object().getComponentInParent<WeaponHandler>();
    weaponCam = object().getComponentInParent<platform::Camera>();
    player_ = object().getComponentInParent<CorvaneFPSController>();
    WeaponProceduralCorvane* motion = object().getComponent<WeaponProceduralCorvane>();
    recoilProperties.Initialize(&object(), this, motion);
    // Without a motion component _equipSway stays unset, and onPhysicsStep then stops after the
    // timer: no firing, aiming or state updates.
    if (motion) {
        _weaponReload = platform::MemberRef<ProceduralReload>(*motion, motion->_weaponReload);
        _equipSway = platform::MemberRef<ProceduralEquipSway>(*motion, motion->_equipSway);
        _equipSway->equipSound = weaponSoundProperties.equipSound;
        _equipSway->weaponSoundProperties = platform::MemberRef<WeaponSounds>(*this, weaponSoundProperties);
    }
    if (gc_StateManager* hub = gc_StateManager::Instance.get())
        hub->radiusWhileShooting = shooterProperties.HearRange;
    if (auto* stats = w.findService<platform::Stats>()) {
        stats->declare(kShotsFiredCounter);
        stats->declare(kHitsCounter);
    }
}

// Null when no player controller sits above the weapon; callers treat that as no input.
const CorvaneFPSInputs* WeaponShooter::inputs() const {
    const CorvaneFPSController* player = player_.get();
    return player ? &player->Inputs : nullptr;
}

bool WeaponShooter::aimRequested() const {
    const CorvaneFPSInputs* in = inputs();
    return in && in->ironsightInput;
}

void WeaponShooter::count(const char* counter) {
    if (auto* stats = world().findService<platform::Stats>()) stats->add(counter);
}

void WeaponShooter::onPhysicsStep() {
    // Advanced before the equip check, so the time spent taking the weapon out counts toward the
    // first shot's interval.
    shooterProperties._timer += world().time().delta();
    if (!_equipSway || _equipSway->isEquipSway) return;
    recoilProperties.returnToRot_Shooter();
    const CorvaneFPSInputs* in = inputs();
    if (in && in->shootInput) Shoot();
    if (ironSightProperties.useIronsight) {
        const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
        const bool busy = ammo && (ammo->isReloading || ammo->isEquipping);
        // Reloading, equipping and the open inventory turn a held aim request into false, which
        // also brings an already aimed weapon back to rest.
        const bool aim = in && in->ironsightInput && !busy && !in->inventoryInput;
        // A request matching the aim state would end at once (after the one-time capture of the
        // rest pose, which the first request of either kind makes).
        if (ironSightProperties.wouldTween(aim) || ironSightProperties.cachePos == platform::Vec3{})
            startRoutine(ironSightProperties.tweenIronSight(aim));
    }
    SetWeaponState();
}

void WeaponShooter::Shoot() {
    if (InventoryState::open()) return;
    if (_weaponReload && _weaponReload->currentlyReloading) return;
    Corvane::Shoot& s = shooterProperties;
    // The interval rounds up to whole physics steps because the timer restarts at 0 with each
    // shot. At 8 shots per second it is 0.125 s, so with 0.02 s steps the next shot comes after 7
    // steps, 0.14 s. A rate of 0 gives an infinite interval and no shot.
    if (s._timer < 1.0f / s.fireRate) return;
    s.canShoot = s.currentAmmo > 0;
    if (!s.canShoot) return;
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    // With a manager, the count it returns replaces the weapon's own; without one the weapon
    // counts down by itself.
    s.currentAmmo = ammo ? ammo->ReduceAmmo() : s.currentAmmo - 1;
    s._timer = 0.0f;
    muzzleProperties.PlayMuzzleFlash();
    // Runs before ShootWeapon because animated recoil may rewrite fireRate, which the camera shake
    // of the same shot reads.
    WeaponRecoil();
    weaponSoundProperties.PlayAudio(world(), weaponSoundProperties.fireSound, true, object().position());
    // Counted once the round is spent, whether or not the ray meets something or the pool supplies
    // a projectile.
    count(kShotsFiredCounter);
    ShootWeapon();
}

void WeaponShooter::ShootWeapon() {
    switch (ShootingType) {
        case ShootingType::Projectile: ShootVIAProjectile(); break;
        case ShootingType::Raycast: ShootVIARaycast(); break;
    }
}

void WeaponShooter::ShootVIARaycast() {
    auto* physics = world().findService<platform::PhysicsWorld>();
    if (!physics) return;
    // The ray starts at the weapon camera, not the muzzle, so the shot lands where the view
    // points; the weapon object stands in when there is no camera.
    const platform::SceneObject& eye = weaponCam ? weaponCam->object() : object();
    const Corvane::Shoot& s = shooterProperties;
    platform::RaycastHit hit;
    if (!physics->raycast(eye.position(), eye.forward(), hit, s.ShootRange, s.hitMask.value)) return;
    // Counts whatever the ray meets within the range and mask, damageable or not. Bullets reach
    // OnHit without passing here, so their hits are not added.
    count(kHitsCounter);
    OnHit(hit);
    if (!s.shakeCamera) return;
    const platform::SceneObject* main = world().mainCamera();
    // Passes one shot interval, 0.1 s at 10 shots per second. A miss has returned earlier and does
    // not shake the camera.
    if (CameraController* camera = main ? main->getComponent<CameraController>() : nullptr)
        startRoutine(camera->ShakeCamera(1.0f / s.fireRate, s.shakeAmount, 0.3f));
}

namespace {
constexpr int kFirearmRocketDamage = 500;  // a rocket fired by a player's firearm
}  // namespace

void WeaponShooter::ShootVIAProjectile() {
    ProjectilesPooler* pool = ProjectilesPooler::Instance.get();
    if (!pool) return;
    const platform::SceneObject* muzzle = muzzleProperties.muzzleFlashLocation.get();
    platform::SceneObject* projectile = pool->SpawnFromPool(shooterProperties.ProjectileName,
                                                            (muzzle ? *muzzle : object()).position(),
                                                            platform::Quat::identity());
    if (!projectile) return;  // the pool said why
    count(kProjectilesFiredCounter);
    // The components on the spawned object decide how it is armed. A bullet gets this firearm and
    // its hit record, to report back through OnHit; a rocket gets just a force and a damage value.
    if (auto* bullet = projectile->getComponent<WeaponProjectile>())
        bullet->Initialize(shooterProperties.ProjectileForce, bulletHitProperties, *this);
    if (auto* rocket = projectile->getComponent<ProjectileHitTarget>())
        rocket->firedByFirearm(shooterProperties.ProjectileForce, kFirearmRocketDamage);
}

// Effects and damage apply to any target object; the push further needs a Rigidbody on it and
// applyForce. It follows the view direction, not the surface normal.
void WeaponShooter::OnHit(const platform::RaycastHit& hit) {
    platform::SceneObject* target = hit.bodyObject;
    if (!target) return;
    bulletHitProperties.SpawnBulletHits(*target, hit.point, hit.normal);
    bulletHitProperties.GiveDamage(*target, &object());
    auto* body = target->getComponent<platform::Rigidbody>();
    if (!body || !addForceProperties.applyForce) return;
    const platform::Vec3 forward = weaponCam ? weaponCam->object().forward() : object().forward();
    body->addForce(forward * addForceProperties.forceAmount);
}

void WeaponShooter::WeaponRecoil() {
    RecoilSpring& r = recoilProperties;
    if (r.RecoilType == AnimationType::Procedural) {
        r.Recoil();
        // The kick is applied at once, and a routine started for this shot brings the weapon back.
        startRoutine(r.returnToPos(r.speed));
        return;
    }
    platform::ClipPlayer* player = r.RecoilAnimation.get();
    platform::AnimationClip* clip = player ? player->findClip(r.FireRecoilAnimationName) : nullptr;
    // Written as a negated comparison so that a zero or NaN length is refused too; the length is a
    // divisor below.
    if (!clip || !(clip->length > 0.0f)) {
        if (!missingClipWarned_)
            world().log().warning(object().path() + ": no recoil clip \"" + r.FireRecoilAnimationName +
                                  "\": firing without recoil");
        missingClipWarned_ = true;
        return;
    }
    clip->speed = r.AnimationSpeed;
    player->crossFade(r.FireRecoilAnimationName, 0.05f);
    // Ties the fire rate to the clip, so the next shot waits until this one has played. A 0.5 s
    // clip at speed 2 lasts 0.25 s and gives 2 / 0.5 = 4 shots per second.
    shooterProperties.fireRate = r.AnimationSpeed / clip->length;
}

// Firing follows the held input, not actual shots, so an empty weapon with fire held still reports
// it. Reloading is tested last and overrides both other states.
void WeaponShooter::SetWeaponState() {
    const CorvaneFPSInputs* in = inputs();
    weaponState = in && in->shootInput ? WeaponState::Firing : WeaponState::Idle;
    if (const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get(); ammo && ammo->isReloading)
        weaponState = WeaponState::Reloading;
    if (gc_StateManager* hub = gc_StateManager::Instance.get()) hub->currentWeaponState = weaponState;
}

}  // namespace Corvane
