#pragma once
// ZombieChaseTargetBehaviour: the target being followed, target choice by tag priority and
// hunger (CanChaseThisTarget), and the walk toward the target. Initialize creates the
// last-known-position marker: "Last Known Position", layer 11, a sphere trigger tagged
// "Destination", inactive and unparented; it lives as long as the zombie.
#include <string>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"

namespace Morvid {

class MorvidZombieStateManager;

inline constexpr const char* kLastKnownPositionName = "Last Known Position";

struct ZombieChaseTargetBehaviour {
    std::string currentChasingTargetTag;  // empty: following nothing
    platform::Ref<platform::SceneObject> targetPosition;
    float chaseAnimation = 2.0f;                              // walk-blend target while chasing
    bool useHeadTrack = true;                                 // look at the target while chasing and attacking
    platform::Ref<platform::SceneObject> lastPlayerPosition;  // the marker
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;

    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim);
    // Offers a sensed target (seen, or heard through a noise sphere): follows it or not.
    void CanChaseThisTarget(platform::SceneObject* t);
    void Chase();
    static float GetAngle(platform::Vec3 from, platform::Vec3 to, platform::Vec3 up);

    PLATFORM_TYPE(ZombieChaseTargetBehaviour) {
        FIELD(currentChasingTargetTag, platform::kRuntime);
        FIELD(targetPosition, platform::kRuntime);
        FIELD(chaseAnimation);
        FIELD(useHeadTrack);
        FIELD(lastPlayerPosition, platform::kRuntime);
    }

private:
    void beginChasing(platform::SceneObject& t);
    void beginChasingFood(platform::SceneObject& t);
};

}  // namespace Morvid
