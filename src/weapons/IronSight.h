#pragma once
// IronSight: a firearm's aim-down-the-sights pose, field of view, vignette and time scale.
//
// What is here today: the fields with their defaults. `canTween` true means "not aimed"; the
// weapon bob reads it and stops while it is false. Init and the aim tween (tweenIronSight) come
// with the firearm; until then nothing aims, so canTween stays true and the aim-off that a
// weapon switch asks for has nothing to undo.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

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
};

}  // namespace Corvane
