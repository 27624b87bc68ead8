/*
 * Plays a weapon's reload across many frames, either as a chain of timed blends on its local pose
 * or as a wait for the length of a clip. The poses the procedural chain moves between are worked
 * out before its first wait, and each phase starts only when the one before it has ended. Both
 * routines finish through setReloading, which drops the record's own flag and the shared one
 * together.
 */
#include "weapons/ProceduralReload.h"

#include "platform/World.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

using platform::Quat;
using platform::Vec3;

void ProceduralReload::setReloading(bool on) {
    currentlyReloading = on;
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->isReloading = on;
}

platform::Routine ProceduralReload::StartProceduralReloading(platform::Ref<platform::SceneObject> weaponTransform,
                                                             platform::MemberRef<WeaponSway> _weaponSway) {
    // The host owns this record and ends the routine with its object, so `this`, the sway record
    // (the same host's) and the weapon stay valid across the waits.
    if (!weaponTransform || !_weaponSway) co_return;
    platform::SceneObject& w = *weaponTransform;
    const platform::Time& time = w.world().time();
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->isReloading = true;
    // Read once, so the lowering and the raising aim at the same resting point however the sway
    // changes in between.
    const Vec3 weaponPos = _weaponSway->Sway(w);
    const Quat defRot = w.localRotation();
    const Quat rotOffset = Quat::euler(ReloadRotationOffset);
    currentlyReloading = true;
    const Vec3 startPos = w.localPosition();
    const Quat startRot = w.localRotation();
    const float half = reloadDuration / 2.0f;

    // Start and target are both fixed, so the weapon moves at an even speed: with the default 0.75
    // s, t = 0.375 is halfway.
    for (float t = 0.0f; t < reloadDuration; t += time.delta()) {  // lower
        w.setLocalPosition(platform::lerp(startPos, weaponPos + ReloadPositionOffset, t / reloadDuration));
        co_await platform::nextFrame();
    }
    for (float t = 0.0f; t < half; t += time.delta()) {  // tilt
        // The offset is multiplied on the right, so it turns the weapon about its own axes. With
        // half = 0.375, the step at t = 0.1875 covers half of the angle still left, not half of
        // the whole tilt.
        w.setLocalRotation(platform::lerp(w.localRotation(), defRot * rotOffset, t / half));
        co_await platform::nextFrame();
    }
    co_await platform::waitSeconds(half);                // hold
    for (float t = 0.0f; t < half; t += time.delta()) {  // untilt
        w.setLocalRotation(platform::lerp(w.localRotation(), startRot, t / half));
        co_await platform::nextFrame();
    }
    for (float t = 0.0f; t < half; t += time.delta()) {  // raise
        w.setLocalPosition(platform::lerp(w.localPosition(), weaponPos, t / half));
        co_await platform::nextFrame();
    }
    setReloading(false);
}

platform::Routine ProceduralReload::StartAnimationReloading(platform::Ref<platform::SceneObject> weaponTransform) {
    if (!weaponTransform) co_return;
    setReloading(true);
    float length = 0.0f;
    if (platform::ClipPlayer* player = weaponAnimation.get()) {
        player->crossFade(reloadAnimationName, 0.1f);
        if (const platform::AnimationClip* clip = player->findClip(reloadAnimationName)) length = clip->length;
    }
    // The clip's own length sets the wait; reloadDuration plays no part here.
    co_await platform::waitSeconds(length);
    setReloading(false);
}

}  // namespace Corvane
