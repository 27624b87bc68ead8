#pragma once
// RecoilSpring: a weapon's kick on each shot and the easing back to its rest pose. Firearms own
// one; melee weapons own one only for the rest-rotation easing.
//
// `defRot`, the rest rotation, is set by the weapon slots whenever the weapon is taken out.
// Recoil kicks the weapon at once (back along local z, up off the local x angle); returnToPos
// springs the position back from that kick to `defPos` over the given seconds (each shot starts
// its own routine; earlier ones run to their own end). The rotation easing blends the local
// rotation a step of 10 x the current delta time toward the rest rotation, or toward the aim
// rotation while aiming with procedural recoil; the firearm's version does nothing while the
// firearm reloads or while `_wpm.DebugTransform` is set, nor while aiming with clip recoil.
#include <string>

#include "SharedTypes.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/animation/ClipPlayer.h"

namespace Corvane {

class WeaponShooter;
class WeaponProceduralCorvane;

struct RecoilSpring {
    AnimationType RecoilType = AnimationType::Animation;
    float recoilPositionFactor = 1.0f;  // backward kick, local z units
    float recoilRotationFactor = 1.0f;  // upward kick, degrees off the local x angle
    float speed = 2.0f;                 // seconds the position takes to return
    platform::Ref<platform::ClipPlayer> RecoilAnimation;
    std::string FireRecoilAnimationName = "Fire";
    float AnimationSpeed = 1.0f;
    platform::Ref<platform::SceneObject> weapon;
    // Wired at run time and not declared (the owning types are not complete here).
    platform::Ref<WeaponShooter> _shooter;  // none for a melee weapon
    platform::Ref<WeaponProceduralCorvane> _wpm;
    platform::Vec3 defPos;        // rest local position
    platform::Vec3 defRot;        // rest local Euler angles, set at every take-out
    platform::Vec3 ironSightRot;  // aim rotation
    platform::Vec3 recoilPos;     // kicked pose of the last shot
    platform::Vec3 recoilRot;

    // `shooter` is null for a melee weapon.
    void Initialize(platform::Ref<platform::SceneObject> w, WeaponShooter* shooter, WeaponProceduralCorvane* wpm);
    void Recoil();
    // Timed routine, hosted by the weapon.
    platform::Routine returnToPos(float time);
    void returnToRot_Shooter();
    void returnToRot_Melee();

    PLATFORM_TYPE(RecoilSpring) {
        FIELD(RecoilType);
        FIELD(recoilPositionFactor);
        FIELD(recoilRotationFactor);
        FIELD(speed);
        FIELD(RecoilAnimation);
        FIELD(FireRecoilAnimationName);
        FIELD(AnimationSpeed);
        FIELD(weapon, platform::kRuntime);
        FIELD(defPos, platform::kRuntime);
        FIELD(defRot, platform::kRuntime);
        FIELD(ironSightRot, platform::kRuntime);
        FIELD(recoilPos, platform::kRuntime);
        FIELD(recoilRot, platform::kRuntime);
    }
};

}  // namespace Corvane
