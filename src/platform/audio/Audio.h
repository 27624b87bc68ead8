#pragma once
// Audio: sources on objects and one-shot sounds at a world position. Headless, every play is an
// observable event (tests and the runner's verbose log read them).
//
// Clock: "is playing" follows real (unscaled) time: a pause sets the time scale near zero, and
// sounds keep playing through it, so a sound started before a pause ends after its real length.
// A clip sounds for length / |pitch| seconds (|pitch| below 0.01 counts as 0.01, so a zero pitch
// cannot make a sound last forever). A looping clip plays until stop().
//
// A source that is not active and enabled plays nothing (no event); deactivating or disabling
// it stops what it plays. Playing with no clip records nothing and sounds nothing.
// Every play is recorded by the Audio service (the most recent kMaxEvents are kept, so a long run
// cannot grow without bound) and written to the log at verbose level:
//   "Audio: play <clip> on <path>", "Audio: one-shot <clip> on <path>",
//   "Audio: <clip> at (x, y, z)", "Audio: stop <path>".
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Service.h"

namespace platform {

class Runtime;

struct AudioEvent {
    enum class Kind { Play, OneShot, AtPoint, Stop } kind;
    std::string clip;    // clip name ("" when none)
    std::string source;  // path of the source's object ("" for AtPoint)
    float volume = 1.0f;
    float pitch = 1.0f;
    Vec3 position;
    double time = 0.0;  // unscaled time
};

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnCreate = false;
    float maxDistance = 500.0f;

    void play();                                                           // restarts the assigned clip
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);  // overlaps
    void stop();
    // True while the assigned clip or any one-shot started on this source is still sounding.
    bool isPlaying() const;

    void onCreate() override;
    void onDisable() override;

    PLATFORM_TYPE(AudioSource) {
        FIELD(clip);
        FIELD(volume);
        FIELD(pitch);
        FIELD(loop);
        FIELD(playOnCreate);
        FIELD(maxDistance);
        FIELD(playingUntil_, platform::kRuntime);
        FIELD(oneShotsUntil_, platform::kRuntime);
        FIELD(looping_, platform::kRuntime);
    }

private:
    double playingUntil_ = 0.0;   // unscaled time when the assigned clip ends
    double oneShotsUntil_ = 0.0;  // unscaled time when the last one-shot ends
    bool looping_ = false;        // the assigned clip is looping (until stop)
    double now() const;
    // Records an event of this source with the Audio service, when one is installed.
    void report(AudioEvent::Kind kind, const std::string& clipName, float eventVolume);
};

class Random;

// A clip drawn uniformly from the list, or none when the list is empty (no draw is made then, so
// an empty list leaves the random sequence as it was).
AudioClipRef pickRandomClip(Random& random, const std::vector<AudioClipRef>& clips);

class Audio : public Service {
public:
    static constexpr std::size_t kMaxEvents = 4096;
    explicit Audio(Runtime& runtime);
    // A sound at a world point, not attached to any source (nothing to ask "is playing").
    void playClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume = 1.0f);
    // The latest events (at most kMaxEvents) since the last clearEvents(), in order. Tests count
    // plays with countOf.
    const std::deque<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    int countOf(AudioEvent::Kind kind, std::string_view clip = {}) const;  // empty clip: any

private:
    friend class AudioSource;
    void record(AudioEvent e);  // every play of a source or at a point, logged at verbose level
    Runtime& runtime_;
    std::deque<AudioEvent> events_;
};

}  // namespace platform
