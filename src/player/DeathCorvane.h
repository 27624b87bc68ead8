#pragma once
// The death camera: when the player dies the main camera eases from its pose to a resting pose
// (sunk and tilted) over `deathDuration` seconds, and the weapon is either hidden or dropped.
//
// A plain record owned by PlayerHealth (`deathCorvane`). The controller's death step starts
// DeathCorvaneCoroutine on itself, so the routine keeps running after the controller is
// disabled and ends with the controller's object.
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Corvane {

struct DeathCorvane {
    platform::Vec3 cameraPositionOffset{};                 // camera local position at the end
    platform::Vec3 cameraRotationOffset{0.0f, 0.0f, 30.0f};  // camera local Euler angles at the end
    float deathDuration = 2.0f;                             // seconds to reach that pose
    bool dismemberWeapon = false;            // drop the weapon on death instead of hiding it
    float WeaponDismembermentForce = 5.0f;   // impulse and torque given to a dropped weapon
    bool insideCoroutine = false;            // true while the death camera runs

    // Timed routine: every frame blends the camera's local position and (component-wise, on the
    // raw degree values) its local Euler angles toward the offsets by elapsed / deathDuration.
    // It runs once per life: a call while it runs or after it finished ends at once, so a
    // second death call cannot restart the camera. Ends quietly if the camera is destroyed.
    platform::Routine DeathCorvaneCoroutine(platform::Ref<platform::SceneObject> cameraTransform);

    bool hasRun() const { return started_; }

    PLATFORM_TYPE(DeathCorvane) {
        FIELD(cameraPositionOffset);
        FIELD(cameraRotationOffset);
        FIELD(deathDuration);
        FIELD(dismemberWeapon);
        FIELD(WeaponDismembermentForce);
        FIELD(insideCoroutine, platform::kRuntime);
        t.field("deathCameraStarted", &DeathCorvane::started_, platform::kRuntime);
    }

private:
    bool started_ = false;
};

}  // namespace Corvane
