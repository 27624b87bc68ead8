#include "weapons/WeaponShooter.h"

#include "platform/audio/Audio.h"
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

}  // namespace Corvane
