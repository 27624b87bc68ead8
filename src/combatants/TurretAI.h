#pragma once
// TurretAI: the turret's target finder, owned by the Turret. Four times a second (by default) it
// looks for anything on `targetMask` inside a cone in front of the gun that no obstacle hides.
// There is no tag filter, and the last qualifying collider in the overlap's order wins; the cone
// follows the gun, so an idle turret finds targets as its sweep passes over them.
//
// The scan routine is hosted by the turret and ends with it.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Corvane {

class Turret;

struct TurretAI {
    platform::Ref<platform::SceneObject> TurretGun;
    platform::Ref<Turret> turret;                // back reference, set at creation
    float Range = 10.0f;                         // metres
    float Angle = 0.0f;                          // degrees, full cone angle
    float SearchIterationTime = 0.25f;           // seconds between scans
    platform::LayerMaskField targetMask = 9;     // layers 0 and 3
    platform::LayerMaskField obstacleMask = 10;  // layers 1 and 3

    void InitializeTurretAI(platform::SceneObject& gun, Turret& owner);
    // Forever: wait SearchIterationTime, then SearchVisibleTarget.
    platform::Routine SearchRoutine();
    // One scan: clears the turret's Target, then sets Target and cachedTarget to each collider
    // in view in turn.
    void SearchVisibleTarget();
    // Horizontal unit vector for `angleInDegrees`, relative to the gun's yaw unless global
    // (the editor's cone drawing).
    platform::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    PLATFORM_TYPE(TurretAI) {
        FIELD(Range);
        FIELD(Angle);
        FIELD(SearchIterationTime);
        FIELD(targetMask);
        FIELD(obstacleMask);
    }
};

}  // namespace Corvane
