/*
 * Keeps a list of playing channels, each holding a clip name, a time, a weight and a fade rate.
 * Every play request ends in crossFade, which rebuilds that list, and update then advances it and
 * drops channels that have finished. Channels refer to clips by name, so edits to a clip's speed,
 * length or loop flag take effect at the next update.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/animation/Animation.h"

namespace platform {

void ClipPlayer::onCreate() {
    if (Animation* svc = runtime().findService<Animation>()) {
        svc->add(*this);
        registered_ = true;
    }
}

void ClipPlayer::onEnable() {
    if (playAutomatically && !defaultClip.empty()) play(defaultClip);
}

// Removal is attempted only if onCreate found the service and added this player.
void ClipPlayer::onDestroy() {
    if (registered_)
        if (Animation* svc = runtime().findService<Animation>()) svc->remove(*this);
    registered_ = false;
}

AnimationClip* ClipPlayer::findClip(std::string_view clip) {
    for (AnimationClip& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}
const AnimationClip* ClipPlayer::findClip(std::string_view clip) const {
    for (const AnimationClip& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

const ClipPlayer::Channel* ClipPlayer::channel(std::string_view clip) const {
    for (const Channel& ch : playing_)
        if (ch.clip == clip) return &ch;
    return nullptr;
}

// Without a default name the first clip is used; with no clips either, the empty name reaches
// crossFade, which warns and returns false.
bool ClipPlayer::play() { return play(defaultClip.empty() && !clips.empty() ? clips[0].name : defaultClip); }

bool ClipPlayer::play(std::string_view clip) { return crossFade(clip, 0.0f); }

bool ClipPlayer::crossFade(std::string_view clip, float fadeLength) {
    if (!findClip(clip)) {
        runtime().log().warning("Clip player on \"" + object().path() + "\": no clip named \"" + std::string(clip) +
                                "\"");
        return false;
    }
    // A clip that is still playing goes on from where it is; a finished one starts again.
    const Channel* existing = channel(clip);
    // A copy, because playing_ is rebuilt below and `existing` would then dangle.
    Channel mine = existing ? *existing : Channel{std::string(clip), 0.0f, 0.0f, 0.0f};
    if (fadeLength <= 0.0f) {
        mine.weight = 1.0f;
        mine.fadeRate = 0.0f;
        playing_.assign(1, mine);
        return true;
    }
    std::vector<Channel> next;
    for (Channel& ch : playing_) {
        if (ch.clip == mine.clip) continue;
        // The floor of 1e-6 keeps the rate negative even at weight 0, since update drops faded
        // channels only when their rate is below zero. A weight of 0.5 fading over 0.25 s gets -2
        // per second.
        ch.fadeRate = -std::max(ch.weight, 1e-6f) / fadeLength;
        next.push_back(ch);
    }
    // Covers only the weight still missing, so a clip returning at 0.4 with a 0.3 s fade rises at
    // 2 per second and reaches 1 on time.
    mine.fadeRate = (1.0f - mine.weight) / fadeLength;
    if (mine.weight >= 1.0f) mine.fadeRate = 0.0f;
    next.insert(next.begin(), mine);
    playing_ = std::move(next);
    return true;
}

void ClipPlayer::stop() { playing_.clear(); }

void ClipPlayer::stop(std::string_view clip) {
    std::erase_if(playing_, [&](const Channel& ch) { return ch.clip == clip; });
}

bool ClipPlayer::isPlaying() const { return !playing_.empty(); }
bool ClipPlayer::isPlaying(std::string_view clip) const { return channel(clip) != nullptr; }

float ClipPlayer::clipTime(std::string_view clip) const {
    const Channel* ch = channel(clip);
    return ch ? ch->time : 0.0f;
}

float ClipPlayer::clipWeight(std::string_view clip) const {
    const Channel* ch = channel(clip);
    return ch ? ch->weight : 0.0f;
}

// Looping time is not wrapped, so clipTime can exceed the clip's length.
void ClipPlayer::update(float delta) {
    for (Channel& ch : playing_) {
        const AnimationClip* c = findClip(ch.clip);
        float spd = c ? c->speed : 1.0f;
        ch.time += delta * spd;
        ch.weight = clamp01(ch.weight + ch.fadeRate * delta);
        if (ch.fadeRate > 0.0f && ch.weight >= 1.0f) ch.fadeRate = 0.0f;
    }
    std::erase_if(playing_, [&](const Channel& ch) {
        const AnimationClip* c = findClip(ch.clip);
        if (!c) return true;  // the clip was removed from the list
        // The rate test spares a clip that has just begun fading in at weight 0.
        if (ch.fadeRate < 0.0f && ch.weight <= 0.0f) return true;
        return !c->loop && ch.time >= c->length;
    });
}

}  // namespace platform
