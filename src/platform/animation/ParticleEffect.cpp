/*
 * Tracks an effect with one clock and two flags, emitting and playing. Playing outlasts emission
 * by the particle lifetime, and onFrame clears each flag when its time has come.
 */
#include "platform/animation/ParticleEffect.h"

#include "platform/Runtime.h"

namespace platform {

void ParticleEffect::onEnable() {
    if (playOnAwake) playSelf();
}

void ParticleEffect::onFrame() {
    if (!playing_) return;
    time_ += runtime().time().delta();
    if (emitting_ && !loop && time_ >= duration) {
        // The end is set to `duration`, not the current time, so a long frame does not prolong the
        // effect. With duration 5 and lifetime 5, playing ends once the clock reaches 10.
        emitting_ = false;
        emissionEnd_ = duration;
    }
    if (!emitting_ && time_ >= emissionEnd_ + startLifetime) playing_ = false;
}

void ParticleEffect::playSelf() {
    if (emitting_) return;  // already emitting: play() goes on
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emissionEnd_ = 0.0f;
}

void ParticleEffect::stopSelf(ParticleStopBehavior behavior) {
    // A repeated stop must not move emissionEnd_, or the remaining particles would live longer.
    if (emitting_) {
        emitting_ = false;
        emissionEnd_ = time_;
    }
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) playing_ = false;
}

void ParticleEffect::play(bool withChildren) {
    if (!withChildren) {
        playSelf();
        return;
    }
    for (ParticleEffect* p : object().getComponentsInChildren<ParticleEffect>()) p->playSelf();
}

void ParticleEffect::stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren) {
        stopSelf(behavior);
        return;
    }
    for (ParticleEffect* p : object().getComponentsInChildren<ParticleEffect>(true)) p->stopSelf(behavior);
}

void ParticleEffect::clear(bool withChildren) { stop(withChildren, ParticleStopBehavior::StopEmittingAndClear); }

}  // namespace platform
