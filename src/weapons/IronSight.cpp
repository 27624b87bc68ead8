/*
 * Moves a weapon between its rest and aim poses, along with camera, vignette and time scale, in a
 * routine that advances one step per frame. Init has to run first, since it stores the weapon and
 * the values an aim-out returns to. Overlapping routines share canTween and aimingOut_, which
 * wouldTween reads to decide whether a request starts anything.
 */
#include "weapons/IronSight.h"

#include "platform/World.h"
#include "platform/render/Camera.h"

namespace Corvane {

namespace {

platform::Camera* mainCameraOf(platform::World& world) {
    platform::SceneObject* o = world.mainCamera();
    return o ? o->getComponent<platform::Camera>() : nullptr;
}

}  // namespace

void IronSight::Init(platform::World& world, float fov, float timescale, platform::Ref<platform::SceneObject> wpnObject) {
    vignetteImage = world.find("ScreenVignett");
    cacheFov = fov;
    cacheVignetteScale = vignetteImage ? vignetteImage->localScale().x : 0.0f;
    cacheTimescale = timescale;
    _weaponObject = wpnObject;
}

platform::Routine IronSight::tweenIronSight(bool ironSightInput) {
    // The host owns this record and ends the routine with its object; the weapon, camera and
    // vignette are looked up again after every wait.
    platform::SceneObject* w = _weaponObject.get();
    if (!w) co_return;
    platform::World& world = w->world();
    // Captured ahead of the wouldTween test, so even a refused first request records the rest
    // pose.
    if (cachePos == platform::Vec3{}) {
        cacheRot = w->localRotation();
        cachePos = w->localPosition();
    }
    // Has to come before the guard below: a refused aim-out that had built one would clear the
    // flag of the aim-out still running.
    if (!wouldTween(ironSightInput)) co_return;
    // Cleared however the routine ends, also when its host's object is put away mid-way.
    struct AimingOut {
        bool* flag;
        ~AimingOut() {
            if (flag) *flag = false;
        }
    } aimingOut{ironSightInput ? nullptr : &aimingOut_};
    if (!ironSightInput) aimingOut_ = true;
    const platform::Vec3 fromPos = ironSightInput ? cachePos : tweenPosition;
    const platform::Vec3 toPos = ironSightInput ? tweenPosition : cachePos;
    const platform::Quat fromRot = ironSightInput ? cacheRot : platform::Quat::euler(tweenRotation);
    const platform::Quat toRot = ironSightInput ? platform::Quat::euler(tweenRotation) : cacheRot;
    const float fov = ironSightInput ? tweenFOVTo : cacheFov;
    const float vignette = ironSightInput ? tweenVignetteScaleTo : cacheVignetteScale;
    const float timescale = ironSightInput ? tweenTimescaleTo : cacheTimescale;
    float elapsed = 0.0f;
    while (elapsed < ironsightTweenDuration) {
        w = _weaponObject.get();
        if (!w) break;
        const float f = elapsed / ironsightTweenDuration;
        if (ironSightInput) canTween = false;
        w->setLocalPosition(platform::lerp(fromPos, toPos, f));
        w->setLocalRotation(platform::lerp(fromRot, toRot, f));
        // Blends from the current value, unlike the pose, which blends from a fixed start. At f =
        // 0.5 a field of view of 60 heading for 50 becomes 55; at f = 0.75 on the next step it
        // becomes 51.25.
        if (platform::Camera* cam = mainCameraOf(world)) cam->fieldOfView = platform::lerp(cam->fieldOfView, fov, f);
        if (platform::SceneObject* v = vignetteImage.get())
            v->setLocalScale(platform::lerp(v->localScale(), platform::Vec3{vignette, vignette, vignette}, f));
        world.time().setScale(platform::lerp(world.time().scale(), timescale, f));
        elapsed += world.time().delta();
        co_await platform::nextFrame();
    }
    w = _weaponObject.get();
    if (!w) co_return;
    // The loop ends before f reaches 1, so the exact end pose is set here.
    w->setLocalPosition(toPos);
    w->setLocalRotation(toRot);
    if (!ironSightInput) canTween = true;
}

}  // namespace Corvane
