#pragma once
// ProceduralEquipSway: a weapon's take-out and put-away motions, which are its half of a weapon
// switch, and the parked pose of a weapon that is not in the hands.
//
// Both routines are hosted by the player's WeaponHandler, not by the weapon: the put-away
// deactivates the weapon at its end, which would stop a routine hosted on the weapon itself.
// The record belongs to the WeaponProceduralCorvane of `weaponTransform`'s object; the routines
// end as soon as that object is gone, before touching the record again.
// - Take-out: activates the weapon, plays `equipSound`, and blends its pose from where it is to
//   the captured rest pose (myLocalPos, myLocalRot) over equipDuration.
// - Put-away: plays `equipSound`, blends toward the pose offset by equipPositionOffset and tilted
//   by equipRotationOffset over equipDuration, then puts the position back (the tilt stays) and
//   deactivates the weapon.
// Each motion sets `isEquipSway` and gc_AmmoManager::Instance->isEquipping while it runs; the
// flag is shared by all weapons, so a motion that ends clears it while another may still run.
//
// The rest and parked poses are fixed by the first GetOffsetPositionForInit and
// GetOffsetRotationForInit calls (at level start) for the life of the weapon object.
// `_OffsetRotation` and `myLocalRot` start as the identity: zero Euler angles mean "not computed
// yet", as a zero `_OffsetPosition` does.
//
// The equip sound plays through `weaponSoundProperties` (a firearm hands over its own sound
// record when it starts); without a sound record it plays once at the world origin, as a sound
// record without an audio source does.
#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "weapons/WeaponSounds.h"
#include "weapons/WeaponSway.h"

namespace Corvane {

struct ProceduralEquipSway {
    platform::Vec3 equipPositionOffset;  // parked position, from the rest position
    platform::Vec3 equipRotationOffset;  // parked tilt (Euler degrees), after the rest rotation
    float equipDuration = 1.0f;          // seconds of each motion; also the switch's wait between them
    bool isEquipSway = false;
    platform::AudioClipRef equipSound;
    platform::MemberRef<WeaponSounds> weaponSoundProperties;  // the firearm's own record; not declared
    platform::Vec3 _OffsetPosition;                           // cached parked position; zero: not computed yet
    platform::Quat _OffsetRotation;  // cached parked rotation; zero Euler angles: not computed yet
    platform::Vec3 myLocalPos;       // rest position, captured with the first parked position
    platform::Quat myLocalRot;       // rest rotation, captured with the first parked rotation

    // The parked position for a rest local position; the first call fixes it and myLocalPos.
    platform::Vec3 GetOffsetPositionForInit(platform::Vec3 WeaponTransform);
    // The parked rotation for rest local Euler angles; the first call fixes it and myLocalRot.
    platform::Quat GetOffsetRotationForInit(platform::Vec3 WeaponTransform);
    // Whether GetOffsetPositionForInit has fixed the poses.
    bool restPoseCaptured() const { return _OffsetPosition != platform::Vec3::zero(); }

    // Take-out; `_weaponPos` and `_weaponRot` are not used.
    platform::Routine EquipSwayCoroutine(platform::Vec3 _weaponPos, platform::Vec3 _weaponRot,
                                         platform::Ref<platform::SceneObject> weaponTransform);
    // Put-away; `_weaponSway` is not used.
    platform::Routine Un_EquipSwayCoroutine(platform::Ref<platform::SceneObject> weaponTransform,
                                            platform::MemberRef<WeaponSway> _weaponSway);

    PLATFORM_TYPE(ProceduralEquipSway) {
        FIELD(equipPositionOffset);
        FIELD(equipRotationOffset);
        FIELD(equipDuration);
        FIELD(isEquipSway, platform::kRuntime);
        FIELD(equipSound);
        FIELD(_OffsetPosition, platform::kRuntime);
        FIELD(_OffsetRotation, platform::kRuntime);
        FIELD(myLocalPos, platform::kRuntime);
        FIELD(myLocalRot, platform::kRuntime);
    }

private:
    void playEquipSound(platform::World& runtime);
    void setEquipping(bool on);
};

}  // namespace Corvane
