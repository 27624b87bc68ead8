/*
 * Kicks a weapon's local pose on a shot and brings it back, position and rotation by separate
 * paths. Recoil stores the kicked position that returnToPos then blends away from, so it has to
 * run first. The rotation has no end time: the returnToRot methods take one easing step per call
 * and need calling again and again. Initialize must come before all of these, since they do
 * nothing without a weapon.
 */
#include "weapons/RecoilSpring.h"

#include "platform/World.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

namespace {

constexpr float kEasePerSecond = 10.0f;

// One easing step of the weapon's local rotation toward `euler`.
void easeToward(platform::SceneObject& w, platform::Vec3 euler) {
    // At 60 frames per second k is about 0.17, so each step closes roughly a sixth of the angle
    // still left.
    const float k = kEasePerSecond * w.world().time().delta();
    w.setLocalRotation(platform::lerp(w.localRotation(), platform::Quat::euler(euler), k));
}

}  // namespace

void RecoilSpring::Initialize(platform::Ref<platform::SceneObject> w, WeaponShooter* shooter,
                              WeaponProceduralCorvane* wpm) {
    weapon = w;
    _shooter = shooter;
    _wpm = wpm;
    // Whatever position the weapon has at this moment becomes its rest position, so call this
    // while it is not displaced.
    if (platform::SceneObject* o = weapon.get()) defPos = o->localPosition();
    if (shooter) ironSightRot = shooter->ironSightProperties.tweenRotation;
}

void RecoilSpring::Recoil() {
    platform::SceneObject* w = weapon.get();
    if (!w) return;
    recoilPos = w->localPosition();
    // The kick starts from the current position, so shots fired before the return is over add up.
    recoilPos.z -= recoilPositionFactor;
    recoilRot = w->localEulerAngles();
    recoilRot.x -= recoilRotationFactor;
    w->setLocalPosition(recoilPos);
    w->setLocalEulerAngles(recoilRot);
}

platform::Routine RecoilSpring::returnToPos(float time) {
    // The host (the weapon) owns this record and ends the routine with its object.
    float elapsed = 0.0f;
    while (elapsed < time) {
        platform::SceneObject* w = weapon.get();
        if (!w) co_return;
        // With time = 2, the blend is a quarter done at elapsed = 0.5. A time of 0 skips the loop
        // and leaves the position alone.
        w->setLocalPosition(platform::lerp(recoilPos, defPos, elapsed / time));
        elapsed += w->world().time().delta();
        co_await platform::nextFrame();
    }
}

void RecoilSpring::returnToRot_Shooter() {
    platform::SceneObject* w = weapon.get();
    WeaponShooter* shooter = _shooter.get();
    if (!w || !shooter || shooter->weaponState == WeaponState::Reloading) return;
    if (const WeaponProceduralCorvane* wpm = _wpm.get(); wpm && wpm->DebugTransform) return;
    if (!shooter->aimRequested())
        easeToward(*w, defRot);
    else if (RecoilType == AnimationType::Procedural)
        easeToward(*w, ironSightRot);
}

void RecoilSpring::returnToRot_Melee() {
    platform::SceneObject* w = weapon.get();
    if (!w) return;
    if (const WeaponProceduralCorvane* wpm = _wpm.get(); wpm && wpm->DebugTransform) return;
    easeToward(*w, defRot);
}

}  // namespace Corvane
