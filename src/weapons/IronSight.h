#pragma once
// IronSight: a firearm's aim-down-the-sights pose, field of view, vignette and time scale.
//
// `canTween` true means "not aimed"; the weapon bob reads it and stops while it is false.
// tweenIronSight(true) aims in over `ironsightTweenDuration` of scaled time: the weapon blends
// from its cached pose to the aim pose; the main camera's field of view, the vignette's scale
// and the time scale blend from their current values toward their targets every frame (so they
// land near, not on, them, and the slowing time scale lengthens the transition itself). At the
// end the weapon is exactly at the aim pose. tweenIronSight(false) runs the same way back to the
// cached values and sets canTween again. A request that matches the current state is ignored
// (the firearm asks every physics step); so is an aim-out while another aim-out runs (canTween
// only comes back at its end, and a second one would blend against the first). An aim-out may
// start while an aim-in still runs; both then blend until the aim-in ends. The rest pose is
// captured once, at the first request.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace platform {
class World;
}

namespace Corvane {

struct IronSight {
    bool useIronsight = true;
    bool canTween = true;                                // false while aiming in or aimed
    platform::Ref<platform::SceneObject> vignetteImage;  // "ScreenVignett"
    platform::Vec3 tweenPosition;                        // weapon local position when aimed
    platform::Vec3 tweenRotation;                        // weapon local Euler angles when aimed
    float tweenFOVTo = 50.0f;
    float tweenVignetteScaleTo = 1.0f;
    float tweenTimescaleTo = 0.5f;
    float ironsightTweenDuration = 0.25f;
    float cacheFov = 0.0f;
    float cacheVignetteScale = 0.0f;
    float cacheTimescale = 0.0f;
    platform::Vec3 cachePos;  // zero until the first transition captures it
    platform::Quat cacheRot;
    platform::Ref<platform::SceneObject> _weaponObject;

    // vignetteImage = the object "ScreenVignett"; caches fov, its scale and the time scale.
    void Init(platform::World& world, float fov, float timescale, platform::Ref<platform::SceneObject> wpnObject);
    // Timed routine, hosted by the firearm (or whoever forces aim off).
    platform::Routine tweenIronSight(bool ironSightInput);
    // Whether tweenIronSight(ironSightInput) would do anything now.
    bool wouldTween(bool ironSightInput) const { return ironSightInput ? canTween : !canTween && !aimingOut_; }

    PLATFORM_TYPE(IronSight) {
        FIELD(useIronsight);
        FIELD(canTween, platform::kRuntime);
        FIELD(vignetteImage, platform::kRuntime);
        FIELD(tweenPosition);
        FIELD(tweenRotation);
        FIELD(tweenFOVTo);
        FIELD(tweenVignetteScaleTo);
        FIELD(tweenTimescaleTo);
        FIELD(ironsightTweenDuration);
        FIELD(cacheFov, platform::kRuntime);
        FIELD(cacheVignetteScale, platform::kRuntime);
        FIELD(cacheTimescale, platform::kRuntime);
        FIELD(cachePos, platform::kRuntime);
        FIELD(cacheRot, platform::kRuntime);
        FIELD(_weaponObject, platform::kRuntime);
    }

private:
    bool aimingOut_ = false;
};

}  // namespace Corvane
