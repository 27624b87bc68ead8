/*
 * Advances two phases along one curve to produce a bob offset, and checks the bob states' level
 * data.
 */
#include "player/UniversalBob.h"

#include "SharedTypes.h"
#include "platform/CheckRules.h"

namespace Corvane {

void UniversalBob::Initialize() { curveTime = animationCurve.empty() ? 0.0f : animationCurve.keys.back().time; }

platform::Vec3 UniversalBob::Offset(float speed, const BobState& bob, float dt) {
    x += dt * speed / bob.interval;
    // With speed and interval both 3.5 and dt 0.02, x gains 0.02 and y 0.07.
    y += dt * speed / bob.interval * speed;
    // Subtracting keeps the overshoot: 2.01 on a cycle of 2 continues at 0.01, without a jump.
    if (x > curveTime) x -= curveTime;
    if (y > curveTime) y -= curveTime;
    return {animationCurve.evaluate(x) * bob.horizontalFactor, animationCurve.evaluate(y) * bob.verticalFactor, 0.0f};
}

}  // namespace Corvane

namespace Corvane {

void BobState::checkLevelData(platform::CheckReport& report) const {
    platform::checkPositive(report, "interval", interval);
    int state = 0;
    // Only the success of the lookup matters; state is discarded.
    if (!platform::typeOf<PlayerStates>().enumValue(headBobStateName, state))
        report.fault(
            "headBobStateName",
            "\"" + headBobStateName + "\" is not a player state (Idle, Walking, Running, Jumping, Landing, Crouching)");
}

}  // namespace Corvane
