#pragma once
// WeaponShooter: the firearm component on a weapon object.
//
// While its weapon is in the hands (only active objects run physics steps) it fires at its fire
// rate as long as the player's shoot input is held: each shot spends one round through the
// ammunition manager, plays the muzzle flash, the recoil and the fire sound, and is delivered as
// an instant ray along the weapon camera's view axis (ShootingType Raycast) or as a pooled
// projectile (Projectile). It asks for aim-down-the-sights from the aim input and publishes its
// state (Idle, Firing, Reloading) to the state hub every step.
//
// Cadence: `_timer` gains the fixed step every physics step and a shot needs it to have reached
// 1 / fireRate (float sums: fireRate 10 on 0.02 s steps fires every 6th step); a shot resets it.
// With clip recoil the fire rate becomes AnimationSpeed / the clip's length from the first shot
// on; a clip recoil without its clip fires without recoil and warns once.
//
// Lifecycle: onStart spawns the muzzle flash, adds the audio source, caches the aim values,
// finds the handler, the camera and the player among the parents, initializes the recoil, hands
// its sound record to the equip motion and writes its HearRange as the hub's firing radius (the
// last firearm to start sets it). onPhysicsStep runs the firing cycle; nothing runs while the
// take-out or put-away motion plays. A shake started by a hit is hosted here, so putting the
// weapon away stops it; the camera's next look update puts the view back.
#include <string>

#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "weapons/AddForceToRigidbodies.h"
#include "weapons/BulletHits.h"
#include "weapons/IronSight.h"
#include "weapons/MuzzleFlash.h"
#include "weapons/ProceduralEquipSway.h"
#include "weapons/ProceduralReload.h"
#include "weapons/RecoilSpring.h"
#include "weapons/Shoot.h"
#include "weapons/WeaponSounds.h"

namespace Corvane {

class WeaponHandler;
class CorvaneFPSController;
struct CorvaneFPSInputs;

// Run counters of the firearms and the ammunition manager.
inline constexpr const char* kShotsFiredCounter = "shots fired";
inline constexpr const char* kHitsCounter = "hits";
inline constexpr const char* kReloadsCounter = "reloads";

class WeaponShooter : public platform::Component {
public:
    std::string WeaponName = "Weapon 1";  // the weapon's identity (pickups, preference keys)
    WeaponState weaponState = WeaponState::Idle;
    Corvane::ShootingType ShootingType = Corvane::ShootingType::Raycast;
    platform::Ref<platform::Camera> weaponCam;  // the camera among the parents; shots start there
    Corvane::Shoot shooterProperties;
    AddForceToRigidbodies addForceProperties;
    MuzzleFlash muzzleProperties;
    BulletHits bulletHitProperties;
    RecoilSpring recoilProperties;
    WeaponSounds weaponSoundProperties;
    IronSight ironSightProperties;
    // The weapon's own motion records (on its WeaponProceduralCorvane), not copies.
    platform::MemberRef<ProceduralReload> _weaponReload;
    platform::MemberRef<ProceduralEquipSway> _equipSway;
    int Weapon_ID = 0;                            // index in the weapon slots, set by the slots
    platform::Ref<WeaponHandler> _weaponHandler;  // among the parents
    int propertyTab1 = 0;                         // editor display state, no run-time effect
    int propertyTab2 = 0;
    std::string propertyName;

    // One shot if the interval has passed and the magazine is not empty; nothing while the
    // inventory screen is open or this weapon's reload motion runs.
    void Shoot();
    void ShootWeapon();
    // The ray along the weapon camera's forward vector, ShootRange long, against hitMask; a hit
    // is resolved (OnHit) and shakes the main camera when shakeCamera is set. A miss does neither.
    void ShootVIARaycast();
    // Takes a projectile from the pool; the scene has no pool yet, so it fires nothing.
    void ShootVIAProjectile();
    // Resolves a hit of this weapon's shot (its ray, or one of its projectiles): the impact
    // effects by the target's tag, the damage routing with this weapon as the shooter, then the
    // push along the weapon camera's forward vector when the target has a rigid body. The target
    // is the hit's body object (level geometry reports its stand-in object).
    void OnHit(const platform::RaycastHit& hit);
    void WeaponRecoil();
    // Idle or Firing from the shoot input, Reloading while the ammunition manager reloads; the
    // hub's currentWeaponState follows.
    void SetWeaponState();

    // The player's input record (none without a player controller among the parents).
    const CorvaneFPSInputs* inputs() const;
    // The aim input is held (what the recoil's rotation easing follows).
    bool aimRequested() const;

    void onStart() override;
    void onPhysicsStep() override;

    PLATFORM_TYPE(WeaponShooter) {
        FIELD(WeaponName);
        FIELD(weaponState);
        FIELD(ShootingType);
        FIELD(weaponCam, platform::kRuntime);
        FIELD(shooterProperties);
        FIELD(addForceProperties);
        FIELD(muzzleProperties);
        FIELD(bulletHitProperties);
        FIELD(recoilProperties);
        FIELD(weaponSoundProperties);
        FIELD(ironSightProperties);
        FIELD(Weapon_ID);
        // _weaponHandler is wired at start and not declared (the handler type lives apart).
        FIELD(propertyTab1);
        FIELD(propertyTab2);
        FIELD(propertyName);
    }

private:
    platform::Ref<CorvaneFPSController> player_;
    bool missingClipWarned_ = false;
    void count(const char* counter);
};

}  // namespace Corvane
