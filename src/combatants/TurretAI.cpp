/*
 * Finds targets for the turret and writes them straight into its fields. InitializeTurretAI has to
 * set the two references before SearchRoutine is of use, because a scan without them returns at
 * once. Each scan narrows the candidates by range and layer, then by the cone, then by line of
 * sight.
 */
#include "combatants/TurretAI.h"

#include <cmath>

#include "combatants/Turret.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace Corvane {

using platform::SceneObject;
using platform::Vec3;

void TurretAI::InitializeTurretAI(SceneObject& gun, Turret& owner) {
    TurretGun = &gun;
    turret = &owner;
}

platform::Routine TurretAI::SearchRoutine() {
    for (;;) {
        co_await platform::waitSeconds(SearchIterationTime);
        SearchVisibleTarget();
    }
}

void TurretAI::SearchVisibleTarget() {
    Turret* owner = turret.get();
    SceneObject* gun = TurretGun.get();
    if (!owner || !gun) return;
    // Only Target is cleared; cachedTarget survives an empty scan, which is what lets the turret
    // go on firing at something it has just lost.
    owner->Target.reset();
    auto& physics = gun->world().service<platform::PhysicsWorld>();
    const Vec3 from = gun->position();
    const Vec3 forward = gun->forward();
    for (platform::Collider* c : physics.overlapSphere(from, Range, targetMask.value)) {
        SceneObject& t = c->object();
        const Vec3 toTarget = t.position() - from;
        const Vec3 dir = toTarget.normalized();
        // Angle is the full cone, so half of it is compared with the offset from the gun's
        // forward: at 90, a target 44 degrees off passes and one at 45 does not. At the default of
        // 0 nothing passes.
        if (!(platform::angle(forward, dir) < Angle / 2.0f)) continue;
        platform::RaycastHit hit;
        // The ray ends at the target's distance, so an obstacle behind the target does not hide
        // it.
        if (physics.raycast(from, dir, hit, toTarget.length(), obstacleMask.value)) continue;
        owner->Target = &t;
        owner->cachedTarget = &t;
    }
}

Vec3 TurretAI::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal)
        if (SceneObject* gun = TurretGun.get()) angleInDegrees += gun->eulerAngles().y;
    const float a = angleInDegrees * platform::kDeg2Rad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

}  // namespace Corvane
