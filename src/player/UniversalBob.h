#pragma once
// The curve-driven bob generator shared by the camera and each weapon's procedural motion.
//
// One generator keeps two phases on one looping curve: `x` drives the sideways offset and `y`
// the vertical one, and `y` runs `speed` times faster. The phases are shared by every BobState
// of a generator, so a change of locomotion state continues from the current phase.
// Owners call Initialize() once before the first frame (it reads the cycle length from the
// curve) and Offset() once per step with the step's delta time (the frame's for the camera,
// the physics step's for a weapon).
#include <string>
#include <vector>

#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace Corvane {

// Bob parameters for one locomotion state.
struct BobState {
    std::string headBobStateName;  // a PlayerStates value name, spelled exactly ("Walking")
    float horizontalFactor = 0.035f;
    float verticalFactor = 0.025f;
    float speed = 3.5f;
    float interval = 3.5f;

    PLATFORM_TYPE(BobState) {
        FIELD(headBobStateName);
        FIELD(horizontalFactor);
        FIELD(verticalFactor);
        FIELD(speed);
        FIELD(interval);
        CHECK_RULES(checkLevelData);
    }
    // The phase advances by speed / interval, and the state is found by its name.
    void checkLevelData(platform::CheckReport& report) const;
};

struct UniversalBob {
    bool enableBobbing = true;
    // One bob cycle, evaluated as a cubic Hermite curve through flat keys (platform::Curve).
    platform::Curve animationCurve{{0.0f, 0.0f}, {0.5f, 1.5f}, {1.5f, -1.5f}, {2.0f, 0.0f}};
    std::vector<BobState> bobStates;
    float x = 0.0f;          // sideways phase (curve time)
    float y = 0.0f;          // vertical phase (curve time)
    float curveTime = 0.0f;  // cycle length: the time of the curve's last key

    // Sets `curveTime` from the curve (0 for an empty curve).
    void Initialize();

    // Advances both phases by one step of `dt` seconds and returns the offset
    // (sideways, vertical, 0). A phase past `curveTime` wraps once per call.
    platform::Vec3 Offset(float speed, const BobState& bob, float dt);

    PLATFORM_TYPE(UniversalBob) {
        FIELD(enableBobbing);
        FIELD(animationCurve);
        FIELD(bobStates);
        FIELD(x);
        FIELD(y);
        FIELD(curveTime);
    }
};

}  // namespace Corvane
