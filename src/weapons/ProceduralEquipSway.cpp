/*
 * Blends a weapon's pose frame by frame to bring it into the hands or put it away. Both GetOffset
 * calls have to precede the take-out, because they capture the rest pose it blends toward. Each
 * motion raises the equipping flags before its first wait and lowers them after its last step.
 */
#include "weapons/ProceduralEquipSway.h"

#include "platform/World.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

using platform::Quat;
using platform::Vec3;

Vec3 ProceduralEquipSway::GetOffsetPositionForInit(Vec3 WeaponTransform) {
    // Later calls ignore their argument, so passing an already parked position does not add the
    // offset twice. A rest position of (0.2, -0.1, 0.4) with offset (0, -0.5, 0) parks at (0.2,
    // -0.6, 0.4).
    if (_OffsetPosition == Vec3::zero()) {
        myLocalPos = WeaponTransform;
        _OffsetPosition = WeaponTransform + equipPositionOffset;
    }
    return _OffsetPosition;
}

Quat ProceduralEquipSway::GetOffsetRotationForInit(Vec3 WeaponTransform) {
    if (_OffsetRotation.eulerAngles() != Vec3::zero()) return _OffsetRotation;
    myLocalRot = Quat::euler(WeaponTransform);
    _OffsetRotation = Quat::euler(WeaponTransform) * Quat::euler(equipRotationOffset);
    return _OffsetRotation;
}

void ProceduralEquipSway::playEquipSound(platform::World& runtime) {
    if (!equipSound) return;
    if (WeaponSounds* sounds = weaponSoundProperties.get())
        sounds->PlayAudio(runtime, equipSound, true, Vec3::zero());
    else if (auto* audio = runtime.findService<platform::Audio>())
        audio->playClipAtPoint(equipSound, Vec3::zero());
}

void ProceduralEquipSway::setEquipping(bool on) {
    isEquipSway = on;
    // Without an ammo manager only this record's own flag changes.
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->isEquipping = on;
}

platform::Routine ProceduralEquipSway::EquipSwayCoroutine(Vec3 /*_weaponPos*/, Vec3 /*_weaponRot*/,
                                                          platform::Ref<platform::SceneObject> weaponTransform) {
    if (!weaponTransform) co_return;
    platform::SceneObject& w = *weaponTransform;
    platform::World& runtime = w.world();
    w.setActive(true);
    playEquipSound(runtime);
    setEquipping(true);
    // A duration of zero skips the loop, so the division by it is never reached.
    for (float t = 0.0f; t < equipDuration; t += runtime.time().delta()) {
        // Each step starts from the current pose, which eases the motion. Over 1 second in steps
        // of 0.1 the weights are 0, 0.1, 0.2, leaving 1, 0.9, then 0.72 of the distance.
        w.setLocalPosition(platform::lerp(w.localPosition(), myLocalPos, t / equipDuration));
        w.setLocalRotation(platform::lerp(w.localRotation(), myLocalRot, t / equipDuration));
        co_await platform::nextFrame();
        if (!weaponTransform) co_return;  // the record went with its weapon
    }
    setEquipping(false);
}

platform::Routine ProceduralEquipSway::Un_EquipSwayCoroutine(platform::Ref<platform::SceneObject> weaponTransform,
                                                             platform::MemberRef<WeaponSway> /*_weaponSway*/) {
    if (!weaponTransform) co_return;
    platform::SceneObject& w = *weaponTransform;
    platform::World& runtime = w.world();
    playEquipSound(runtime);
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->isEquipping = true;
    // Taken once before the loop: adding the offset to the moving position instead would push the
    // target away every frame.
    const Vec3 weaponPos = w.localPosition();
    const Quat defRot = w.localRotation();
    const Quat rotOffset = Quat::euler(equipRotationOffset);
    isEquipSway = true;
    for (float t = 0.0f; t < equipDuration; t += runtime.time().delta()) {
        w.setLocalPosition(platform::lerp(w.localPosition(), weaponPos + equipPositionOffset, t / equipDuration));
        w.setLocalRotation(platform::lerp(w.localRotation(), defRot * rotOffset, t / equipDuration));
        co_await platform::nextFrame();
        if (!weaponTransform) co_return;
    }
    setEquipping(false);
    // Returns to the position this motion started from, which need not be myLocalPos if a take-out
    // was still under way.
    w.setLocalPosition(weaponPos);
    w.setActive(false);
}

}  // namespace Corvane
