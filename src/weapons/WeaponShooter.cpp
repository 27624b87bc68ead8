#include "weapons/WeaponShooter.h"

#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponProceduralCorvane.h"

namespace Corvane {

void WeaponShooter::onStart() {
    weaponSoundProperties.source = &object().addComponent<platform::AudioSource>();
    _weaponHandler = object().getComponentInParent<WeaponHandler>();
    weaponCam = object().getComponentInParent<platform::Camera>();
    if (WeaponProceduralCorvane* motion = object().getComponent<WeaponProceduralCorvane>()) {
        _weaponReload = platform::MemberRef<ProceduralReload>(*motion, motion->_weaponReload);
        _equipSway = platform::MemberRef<ProceduralEquipSway>(*motion, motion->_equipSway);
        _equipSway->equipSound = weaponSoundProperties.equipSound;
        _equipSway->weaponSoundProperties = platform::MemberRef<WeaponSounds>(*this, weaponSoundProperties);
    }
}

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

}  // namespace Corvane
