/*
 * Finds what a melee swing can reach by narrowing a sphere overlap through tag, cone and obstacle
 * tests. Initialize supplies the player and camera; without either, a search just empties the
 * list.
 */
#include "weapons/MeleeAttackFOVProperties.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace Corvane {

void MeleeAttackFOVProperties::Initialize(CorvaneFPSController& _c) {
    _controller = &_c;
    _mainCamera = _c.world().mainCamera();
}

bool MeleeAttackFOVProperties::CheckAsTarget(std::string_view _targetTag) const {
    return std::find(hitTags.begin(), hitTags.end(), _targetTag) != hitTags.end();
}

// An object with several colliders can turn up in the overlap once for each; this test keeps it in
// the list once.
bool MeleeAttackFOVProperties::listed(const platform::SceneObject& o) const {
    for (const auto& t : visibleTargets)
        if (t.get() == &o) return true;
    return false;
}

void MeleeAttackFOVProperties::SearchAttackTargets() {
    // Cleared before the early return so that no targets of an earlier frame stay behind.
    visibleTargets.clear();
    if (!_controller || !_mainCamera) return;
    const platform::SceneObject& player = _controller->object();
    const platform::Vec3 from = player.position();
    const platform::Vec3 eye = _mainCamera->position();
    const platform::Vec3 look = _mainCamera->forward();
    auto& physics = player.world().service<platform::PhysicsWorld>();
    for (platform::Collider* c : physics.overlapSphere(from, AttackDistance, hitMask.value)) {
        platform::SceneObject& t = c->object();
        if (!CheckAsTarget(t.tag()) || listed(t)) continue;
        const platform::Vec3 d = (t.position() - from).normalized();
        // Half the cone lies on each side of the axis: an Angle of 35 accepts less than 17.5
        // degrees off it. The negated comparison also rejects a NaN angle.
        if (!(platform::angle(look, d) < Angle / 2.0f)) continue;
        platform::RaycastHit hit;
        if (physics.raycast(eye, d, hit, platform::distance(from, t.position()), obstacleMask.value)) continue;
        visibleTargets.emplace_back(&t);
    }
}

platform::Vec3 MeleeAttackFOVProperties::DirFromAngle(float angle, bool isAngleGlobal,
                                                      const platform::SceneObject* camera) const {
    if (!camera) return {};
    if (!isAngleGlobal) angle += camera->eulerAngles().y;
    // Sine on x and cosine on z measure the angle from the z axis: 0 gives (0, 0, 1) and 90 gives
    // (1, 0, 0).
    const float a = angle * platform::kDeg2Rad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

}  // namespace Corvane
