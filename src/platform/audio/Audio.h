#pragma once
// Audio: sources on objects and one-shot sounds at a world position. Headless, every play is an
// observable event (tests and the runner's verbose log read them).
//
// Clock: "is playing" follows real (unscaled) time, so a sound started before a pause keeps its
// length while the game is frozen. A clip sounds for length / |pitch| seconds.
#include <string>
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
    std::string clip;  // clip name ("" when none)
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

    void play();                                         // restarts the assigned clip
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);  // overlaps
    void stop();
    // True while the assigned clip or any one-shot started on this source is still sounding.
    bool isPlaying() const;

    void onCreate() override;

    PLATFORM_TYPE(AudioSource) {
        FIELD(clip);
        FIELD(volume);
        FIELD(pitch);
        FIELD(loop);
        FIELD(playOnCreate);
        FIELD(maxDistance);
        FIELD(playingUntil_, platform::kRuntime);
    }

private:
    double playingUntil_ = 0.0;  // unscaled time when the last sound ends (loop: forever)
};

class Audio : public Service {
public:
    explicit Audio(Runtime& runtime);
    void playClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume = 1.0f);
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    void record(AudioEvent e);
    Runtime& runtime() { return runtime_; }

private:
    Runtime& runtime_;
    std::vector<AudioEvent> events_;
};

}  // namespace platform
