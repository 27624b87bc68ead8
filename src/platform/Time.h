#pragma once
// The runtime's clocks. All values are owned and advanced by Runtime::tick.
//
// - delta(): the frame's scaled delta; inside a physics step it is the fixed step.
// - fixedStep(): the physics step (default 0.02 s), a project setting that the time scale does
//   not change; game code may read it outside physics steps too.
// - scale(): the time scale. It scales frame deltas, waits and the physics accumulator. The
//   game never writes 0 (menus write 1e-10 or 1e-5), and the runtime refuses negative, NaN and
//   infinite scales (the previous scale stays).
// - now(): scaled time since the run began; unscaledNow(): real (simulated wall) time.
#include <cmath>
#include <cstdint>

namespace platform {

class Time {
public:
    float delta() const { return inPhysicsStep_ ? fixedStep_ : delta_; }
    float frameDelta() const { return delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float fixedStep() const { return fixedStep_; }
    void setFixedStep(float s) {
        if (s > 0) fixedStep_ = s;
    }
    float scale() const { return scale_; }
    void setScale(float s) {
        if (std::isfinite(s) && s >= 0.0f) scale_ = s;  // otherwise the old one stays
    }
    double now() const { return now_; }
    double unscaledNow() const { return unscaledNow_; }
    std::uint64_t frameCount() const { return frame_; }
    std::uint64_t physicsStepCount() const { return physicsSteps_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class Runtime;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float fixedStep_ = 0.02f;
    float scale_ = 1.0f;
    double now_ = 0.0;
    double unscaledNow_ = 0.0;
    double accumulator_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t physicsSteps_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace platform
