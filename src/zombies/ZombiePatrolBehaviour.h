#pragma once
// ZombiePatrolBehaviour: walking a WaypointsPath in list order, wrapping, waiting PatrolDelay
// (the brain's delay timer) before each next waypoint. Arrival is noticed by the brain through
// the waypoint's "Destination" trigger.
#include <cstdint>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "zombies/WaypointsPath.h"

namespace Morvid {

class MorvidZombieStateManager;

struct ZombiePatrolBehaviour {
    platform::Ref<WaypointsPath> PatrolPath;  // may be empty: the zombie then stands
    float PatrolAnimation = 0.0f;             // walk-blend target while patrolling
    float PatrolDelay = 0.0f;                 // seconds of waiting after an arrival
    bool resetPath = false;                   // set on arrival: choose the next waypoint at once
    std::int32_t currentWaypoint = 0;
    std::int32_t nextWaypoint = 0;
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;

    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim);
    void Patrol();
    static float GetAngle(platform::Vec3 from, platform::Vec3 to, platform::Vec3 up);

    PLATFORM_TYPE(ZombiePatrolBehaviour) {
        FIELD(PatrolPath);
        FIELD(PatrolAnimation);
        FIELD(PatrolDelay);
        FIELD(resetPath, platform::kRuntime);
        FIELD(currentWaypoint, platform::kRuntime);
        FIELD(nextWaypoint, platform::kRuntime);
    }
};

}  // namespace Morvid
