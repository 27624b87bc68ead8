#pragma once
// ZombieLocomotionBehaviour: the zombie's locomotion settings and its navigation agent. Every
// behaviour eases walkAnimation toward its own target and writes it to the animator float
// "Vertical", whose walk blend's root motion sets the walking speed.
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/navigation/NavAgent.h"

namespace platform {
class Animator;
}

namespace Morvid {

struct ZombieLocomotionBehaviour {
    platform::Ref<platform::NavAgent> MorvidAgent;  // found at the brain's creation
    float walkAnimation = 0.0f;                     // current value of "Vertical"
    bool mirrorLocomotion = false;                  // copied to "LocomotionMirror" at creation
    bool useTurnOnSpot = true;                      // answer a large heading error by turning on the spot
    float PatrolAngleThreshold = 65.0f;             // degrees of heading error that turn while patrolling
    float ChaseAngleThreshold = 150.0f;             // degrees of heading error that turn while chasing

    PLATFORM_TYPE(ZombieLocomotionBehaviour) {
        FIELD(MorvidAgent, platform::kRuntime);
        FIELD(walkAnimation, platform::kRuntime);
        FIELD(mirrorLocomotion);
        FIELD(useTurnOnSpot);
        FIELD(PatrolAngleThreshold);
        FIELD(ChaseAngleThreshold);
    }
};

// The walk-blend easing every behaviour uses: walkAnimation moves toward `target` by the clamped
// fraction dt * rate, then "Vertical" is written.
void easeWalkBlend(ZombieLocomotionBehaviour& locomotion, platform::Animator* animator, float target, float rate,
                   float dt);

// The signed heading error in degrees: 0 for a zero `to`; positive when `to` lies to the right
// of `from` about `up`.
float signedHeadingAngle(platform::Vec3 from, platform::Vec3 to, platform::Vec3 up);

// The turn request of one step: +1 right, -1 left, 0 none. A turn is asked only with
// useTurnOnSpot and an error strictly beyond the threshold.
int turnRequest(float angle, float threshold, bool useTurnOnSpot);

}  // namespace Morvid
