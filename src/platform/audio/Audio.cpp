/*
 * Models sound as end times on the unscaled clock plus a log of events. An AudioSource works out
 * when its sounds end and reports each start or stop to the Audio service, if there is one, which
 * logs the event and stores it in a bounded queue. Whether a source is playing is computed on
 * demand from its end times and looping flag, so no per-frame update is needed.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Runtime.h"

namespace platform {

AudioClipRef pickRandomClip(Random& random, const std::vector<AudioClipRef>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(random.range(0, static_cast<int>(clips.size())))];
}

namespace {
// A 2 s clip at pitch -0.5 lasts 4 s; at pitch 0 it lasts 200 s.
double soundLength(const AudioClip& clip, float pitch) {
    float p = std::max(std::fabs(pitch), 0.01f);
    return static_cast<double>(clip.length) / static_cast<double>(p);
}
}  // namespace

double AudioSource::now() const { return runtime().time().unscaledNow(); }

void AudioSource::report(AudioEvent::Kind kind, const std::string& clipName, float eventVolume) {
    if (auto* audio = runtime().findService<Audio>())
        audio->record({kind, clipName, object().path(), eventVolume, pitch, object().position(), now()});
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // The flag is latched here, so changing `loop` later has no effect until the next play().
    looping_ = loop;
    playingUntil_ = now() + soundLength(*clip, pitch);
    report(AudioEvent::Kind::Play, clip->name, volume);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Taking the later end keeps a short one-shot from cutting off a longer one: with ends at 10
    // and 8, the source sounds until 10.
    oneShotsUntil_ = std::max(oneShotsUntil_, now() + soundLength(*oneShot, pitch));
    report(AudioEvent::Kind::OneShot, oneShot->name, volume * volumeScale);
}

void AudioSource::stop() {
    // Must be read before the fields are reset, since isPlaying() depends on them and the Stop
    // event would otherwise never be reported.
    bool wasPlaying = isPlaying();
    playingUntil_ = 0.0;
    oneShotsUntil_ = 0.0;
    looping_ = false;
    if (wasPlaying) report(AudioEvent::Kind::Stop, clip ? clip->name : "", volume);
}

bool AudioSource::isPlaying() const {
    if (looping_) return true;
    double t = now();
    return t < playingUntil_ || t < oneShotsUntil_;
}

void AudioSource::onCreate() {
    if (playOnCreate) play();
}

void AudioSource::onDisable() { stop(); }

Audio::Audio(Runtime& runtime) : runtime_(runtime) {}

void Audio::playClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume) {
    if (!clip) return;
    record({AudioEvent::Kind::AtPoint, clip->name, "", volume, 1.0f, position, runtime_.time().unscaledNow()});
}

void Audio::record(AudioEvent e) {
    std::string line;
    switch (e.kind) {
        case AudioEvent::Kind::Play: line = "Audio: play " + e.clip + " on " + e.source; break;
        case AudioEvent::Kind::OneShot: line = "Audio: one-shot " + e.clip + " on " + e.source; break;
        case AudioEvent::Kind::AtPoint: line = "Audio: " + e.clip + " at " + toString(e.position); break;
        case AudioEvent::Kind::Stop: line = "Audio: stop " + e.source; break;
    }
    // The text was built from e's strings beforehand, because e is moved into the queue next.
    runtime_.log().verbose(std::move(line));
    events_.push_back(std::move(e));
    // One event is added per call, so dropping a single oldest one is enough to hold the limit.
    if (events_.size() > kMaxEvents) events_.pop_front();
}

// Counts only events still in the queue, so ones dropped at the limit or cleared are missing from
// the result.
int Audio::countOf(AudioEvent::Kind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == kind && (clip.empty() || e.clip == clip);
    }));
}

}  // namespace platform
