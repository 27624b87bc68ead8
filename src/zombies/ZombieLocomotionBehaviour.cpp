/*
 * Computes the walk blend, the signed heading error and the turn request for a zombie's
 * behaviours; the error from signedHeadingAngle is the angle turnRequest judges.
 */
#include "zombies/ZombieLocomotionBehaviour.h"

#include "platform/animation/Animator.h"

namespace Morvid {

void easeWalkBlend(ZombieLocomotionBehaviour& locomotion, platform::Animator* animator, float target, float rate,
                   float dt) {
    // With dt 0.02 and rate 5 the fraction is 0.1, so a blend of 2 easing toward 0 becomes 1.8.
    locomotion.walkAnimation = platform::lerp(locomotion.walkAnimation, target, dt * rate);
    if (animator) animator->setFloat("Vertical", locomotion.walkAnimation);
}

float signedHeadingAngle(platform::Vec3 from, platform::Vec3 to, platform::Vec3 up) {
    if (to == platform::Vec3::zero()) return 0.0f;
    return platform::angle(from, to) * platform::sign(platform::dot(platform::cross(from, to), up));
}

int turnRequest(float angle, float threshold, bool useTurnOnSpot) {
    if (!useTurnOnSpot || !(angle > threshold || angle < -threshold)) return 0;
    return angle > 0.0f ? 1 : -1;
}

}  // namespace Morvid
