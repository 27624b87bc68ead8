#pragma once
// ProceduralReload: the reload motion of a weapon, either procedural (the weapon dips and
// tilts) or a reload clip on the weapon's clip player.
//
// Both routines are hosted by the weapon's WeaponProceduralCorvane (which owns this record),
// and set gc_AmmoManager::Instance->isReloading and `currentlyReloading` for exactly their
// length. The procedural motion lasts 3 x reloadDuration: lower (reloadDuration), tilt, hold,
// untilt and raise (reloadDuration / 2 each). Tilt, untilt and raise blend from the current
// pose each frame, so they ease out and end close to, not exactly at, their targets.
// The flags are shared by every weapon: a motion that ends clears them whatever else still runs.
//
// A reload clip that the clip player does not hold (or no clip player) counts as a clip of
// length 0: the flags are set and cleared in the next frame (the clip player logs the name).
#include <string>

#include "SharedTypes.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/animation/ClipPlayer.h"
#include "weapons/WeaponSway.h"

namespace Corvane {

struct ProceduralReload {
    AnimationType _ReloadType = AnimationType::Procedural;
    bool currentlyReloading = false;
    platform::Vec3 ReloadPositionOffset{-0.075f, -0.1f, -0.1f};  // lowered pose, from the swayed rest
    platform::Vec3 ReloadRotationOffset{-45.0f, 0.0f, 30.0f};    // tilt (Euler degrees) after the rest rotation
    float reloadDuration = 0.75f;  // seconds of the lowering; the other phases take half each
    platform::Ref<platform::ClipPlayer> weaponAnimation;
    std::string reloadAnimationName = "Reload";

    platform::Routine StartProceduralReloading(platform::Ref<platform::SceneObject> weaponTransform,
                                               platform::MemberRef<WeaponSway> _weaponSway);
    platform::Routine StartAnimationReloading(platform::Ref<platform::SceneObject> weaponTransform);

    PLATFORM_TYPE(ProceduralReload) {
        FIELD(_ReloadType);
        FIELD(currentlyReloading, platform::kRuntime);
        FIELD(ReloadPositionOffset);
        FIELD(ReloadRotationOffset);
        FIELD(reloadDuration);
        FIELD(weaponAnimation);
        FIELD(reloadAnimationName);
    }

private:
    void setReloading(bool on);
};

}  // namespace Corvane
