#pragma once
// WeaponShooter: the firearm component on a weapon object.
//
// What is here today: the weapon's identity and state (read by the player's death, the weapon
// slots, the bob and the crosshair), its shot, recoil, sound and aim records, and the start-up
// wiring the weapon slots need: an audio source for its sounds, the handler and camera among
// its parents, and the hand-over of its sound record and equip sound to the weapon's equip
// motion. The firing cycle (Shoot, ShootWeapon, the ray and projectile shots, recoil, the
// per-step timer, the aim request and SetWeaponState), the muzzle flash, hit and push records
// come with the firing cycle; until then a WeaponShooter fires nothing and never changes
// weaponState on its own.
//
// Lifecycle: onStart wires the references below (the weapon objects are active at level start
// and parked only at 0.1 s, so every firearm starts before its first take-out).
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
#include "weapons/ProceduralEquipSway.h"
#include "weapons/ProceduralReload.h"
#include "weapons/RecoilSpring.h"
#include "weapons/Shoot.h"
#include "weapons/WeaponSounds.h"

namespace Corvane {

class WeaponHandler;

class WeaponShooter : public platform::Component {
public:
    std::string WeaponName = "Weapon 1";  // the weapon's identity (pickups, preference keys)
    WeaponState weaponState = WeaponState::Idle;
    Corvane::ShootingType ShootingType = Corvane::ShootingType::Raycast;
    platform::Ref<platform::Camera> weaponCam;  // the camera among the parents; shots start there
    Shoot shooterProperties;
    AddForceToRigidbodies addForceProperties;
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

    // Resolves a hit of this weapon's shot (its ray, or one of its projectiles): the impact
    // effects by the target's tag, the damage routing with this weapon as the shooter, then the
    // push along the weapon camera's forward vector when the target has a rigid body. The target
    // is the hit's body object (level geometry reports its stand-in object).
    void OnHit(const platform::RaycastHit& hit);

    void onStart() override;

    PLATFORM_TYPE(WeaponShooter) {
        FIELD(WeaponName);
        FIELD(weaponState);
        FIELD(ShootingType);
        FIELD(weaponCam, platform::kRuntime);
        FIELD(shooterProperties);
        FIELD(addForceProperties);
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
};

}  // namespace Corvane
