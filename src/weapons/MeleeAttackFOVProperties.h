#pragma once
// MeleeAttackFOVProperties: where a melee weapon looks for what to hit. Every frame the targets
// are the colliders within `AttackDistance` of the player (on `hitMask`) whose object carries
// one of `hitTags`, lies strictly inside the cone of `Angle` degrees around the main camera's
// forward axis (seen from the player's position) and is not hidden from the camera by anything
// on `obstacleMask`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

struct MeleeAttackFOVProperties {
    platform::LayerMaskField hitMask;       // layers of the search sphere
    platform::LayerMaskField obstacleMask;  // layers that block the line of sight
    float AttackDistance = 3.0f;
    float Angle = 35.0f;  // full cone angle, degrees
    std::vector<std::string> hitTags;
    std::vector<platform::Ref<platform::SceneObject>> visibleTargets;
    platform::Ref<CorvaneFPSController> _controller;
    platform::Ref<platform::SceneObject> _mainCamera;

    // Stores the player and the scene's main camera.
    void Initialize(CorvaneFPSController& _c);
    // Refills visibleTargets (once per frame, before the attack test).
    void SearchAttackTargets();
    bool CheckAsTarget(std::string_view _targetTag) const;
    // A horizontal direction at `angle` degrees from the camera's yaw (from world z when
    // global), for drawing the cone; zero without a camera.
    platform::Vec3 DirFromAngle(float angle, bool isAngleGlobal, const platform::SceneObject* camera) const;

    PLATFORM_TYPE(MeleeAttackFOVProperties) {
        FIELD(hitMask);
        FIELD(obstacleMask);
        FIELD(AttackDistance);
        FIELD(Angle);
        FIELD(hitTags);
        FIELD(visibleTargets, platform::kRuntime);
        FIELD(_controller, platform::kRuntime);
        FIELD(_mainCamera, platform::kRuntime);
    }

private:
    bool listed(const platform::SceneObject& o) const;
};

}  // namespace Corvane
