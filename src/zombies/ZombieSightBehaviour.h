#pragma once
// ZombieSightBehaviour: periodic sight (an overlap within Range, the field of view, a line-of-
// sight ray) and the detection priorities target choice uses. CreateSensorTrigger builds the
// hearing sphere: "Sensor Trigger", a child of the zombie on layer 12 with a trigger of radius
// Range, whose contacts reach the brain through the zombie's kinematic root body.
//
// Sight rays run parallel to the line from the zombie's position to the target's, raised by
// kSightRayHeight: both positions are at the feet, and a ray along the floor would read the
// floor as an obstacle. Sight rays query the static world (level geometry and body-less solid colliders, no agents)
// while obstacleMask holds no layer of a moving body (Player, Zombie, ShooterAI, Projectile);
// otherwise the full world.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Layers.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Morvid {

class MorvidZombieStateManager;

inline constexpr int kSensorTriggerLayer = 12;
inline constexpr const char* kSensorTriggerName = "Sensor Trigger";
inline constexpr float kSightRayHeight = 1.0f;  // metres above the feet

struct TargetsToDetect {
    std::string targetTag;
    std::int32_t targetDetectionPriority = 1;  // higher wins
    PLATFORM_TYPE(TargetsToDetect) {
        FIELD(targetTag);
        FIELD(targetDetectionPriority);
    }
};

// The priority of `tag` in `table`: 0 when unlisted, the last matching entry when listed twice.
int detectionPriority(const std::vector<TargetsToDetect>& table, std::string_view tag);

// Whether a target at `angleDegrees` from the zombie's forward direction is in a field of view
// `fullAngle` wide (strictly inside half of it).
inline bool inFieldOfView(float angleDegrees, float fullAngle) { return angleDegrees < fullAngle * 0.5f; }

struct ZombieSightBehaviour {
    std::vector<TargetsToDetect> targetsToDetect;
    float Range = 10.0f;  // sight range and the sensor's radius
    float Angle = 0.0f;   // full width of the field of view, degrees
    float SearchIterationTime = 0.25f;
    platform::LayerMaskField targetMask = 0;
    platform::LayerMaskField obstacleMask = 0;
    MorvidZombieStateManager* _stateManager = nullptr;

    int priorityOf(std::string_view tag) const { return detectionPriority(targetsToDetect, tag); }
    void CreateSensorTrigger();
    // Repeats forever: wait SearchIterationTime, then SearchVisibleTarget (hosted by the brain).
    platform::Routine SightSearch();
    void SearchVisibleTarget();

    PLATFORM_TYPE(ZombieSightBehaviour) {
        FIELD(targetsToDetect);
        FIELD(Range);
        FIELD(Angle);
        FIELD(SearchIterationTime);
        FIELD(targetMask);
        FIELD(obstacleMask);
    }

private:
    bool lineOfSightBlocked(platform::Vec3 from, platform::Vec3 dir, float length) const;
};

}  // namespace Morvid
