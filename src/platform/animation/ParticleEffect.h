#pragma once
// A particle effect, headless: an emission clock and the particles' lifetime, enough for the
// game to play, stop and ask whether it has finished. A viewer can draw from the same record.
//
// play(): (re)starts emission for `duration` seconds (forever when looping); particles live
// `startLifetime` seconds after they are emitted, so the effect is playing until the last one
// dies, then stopped. stop(StopEmitting) ends emission and lets the particles finish;
// stop(StopEmittingAndClear) removes them at once. withChildren also plays or stops every
// ParticleEffect on the object's active descendants. playOnAwake plays when enabled.
// The clock advances in the frame step with the scaled delta (a paused game freezes effects).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace platform {

enum class ParticleStopBehavior : std::uint8_t { StopEmitting = 0, StopEmittingAndClear = 1 };

class ParticleEffect : public Component {
public:
    float duration = 5.0f;  // seconds of emission
    bool loop = false;
    float startLifetime = 5.0f;  // seconds a particle lives
    bool playOnAwake = true;

    void play(bool withChildren = true);
    void stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    float time() const { return time_; }  // seconds since the last play

    void onEnable() override;
    void onFrame() override;

    PLATFORM_TYPE(ParticleEffect) {
        FIELD(duration);
        FIELD(loop);
        FIELD(startLifetime);
        FIELD(playOnAwake);
    }

private:
    void playSelf();
    void stopSelf(ParticleStopBehavior behavior);
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;         // since play
    float emissionEnd_ = 0;  // time emission ended (when not emitting)
};

}  // namespace platform
