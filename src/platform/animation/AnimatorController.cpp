/*
 * Evaluates a state's root motion at a blend value and looks up states and parameters by name,
 * without changing the controller data.
 */
#include "platform/animation/AnimatorController.h"

namespace platform {

RootMotionRate AnimatorState::rootMotionAt(float blendValue) const {
    if (!isBlend()) return {rootMotionSpeed, rootTurnSpeed};
    if (motions.empty()) return {};
    if (blendValue <= motions.front().threshold)
        return {motions.front().rootMotionSpeed, motions.front().rootTurnSpeed};
    for (std::size_t i = 1; i < motions.size(); ++i) {
        const BlendMotion& a = motions[i - 1];
        const BlendMotion& b = motions[i];
        // Earlier tests already put the value above a's threshold. With thresholds 0, 2 and 6, a
        // value of 3 skips the first pair and gets t = (3 - 2) / 4 = 0.25.
        if (blendValue > b.threshold) continue;
        const float span = b.threshold - a.threshold;
        const float t = span > 0.0f ? (blendValue - a.threshold) / span : 1.0f;
        return {lerpUnclamped(a.rootMotionSpeed, b.rootMotionSpeed, t),
                lerpUnclamped(a.rootTurnSpeed, b.rootTurnSpeed, t)};
    }
    return {motions.back().rootMotionSpeed, motions.back().rootTurnSpeed};
}

// The result points into `states`, so adding or removing states can invalidate it; the first of
// duplicate names wins.
const AnimatorState* AnimatorControllerData::findState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorControllerData::findParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace platform
