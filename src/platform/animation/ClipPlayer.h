#pragma once
// A simple clip player for weapon models, doors and arms: named clips with a nominal length and
// a per-clip speed, played one at a time with optional cross-fade.
//
// Time: clips advance in Animation::afterRoutines by the frame's scaled delta * speed. A clip
// that does not loop plays for length / speed seconds and then stops (isPlaying turns false);
// a looping clip plays until another clip replaces it or stop() is called.
// crossFade(name, t): the new clip starts at once with weight rising to 1 over t seconds while
// the others fade out (they still count as playing until their weight reaches 0); t = 0 replaces
// whatever plays. play(name) is crossFade(name, 0). An unknown clip name is logged and ignored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace platform {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1 (its nominal length, whatever the speed)
    float speed = 1.0f;
    bool loop = false;
    PLATFORM_TYPE(AnimationClip) {
        FIELD(name);
        FIELD(length);
        FIELD(speed);
        FIELD(loop);
    }
};

class ClipPlayer : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;         // played by play() without a name
    bool playAutomatically = false;  // play defaultClip when enabled

    bool play();
    bool play(std::string_view clip);
    bool crossFade(std::string_view clip, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view clip);
    bool isPlaying() const;
    bool isPlaying(std::string_view clip) const;
    bool hasClip(std::string_view clip) const { return findClip(clip) != nullptr; }
    // Editable clip record (length and speed); null when there is none.
    AnimationClip* findClip(std::string_view clip);
    const AnimationClip* findClip(std::string_view clip) const;
    int clipCount() const { return static_cast<int>(clips.size()); }
    float clipTime(std::string_view clip) const;    // seconds into the clip, 0 if not playing
    float clipWeight(std::string_view clip) const;  // 0..1

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    PLATFORM_TYPE(ClipPlayer) {
        FIELD(clips);
        FIELD(defaultClip);
        FIELD(playAutomatically);
    }

private:
    friend class Animation;
    // Once per frame, by the Animation service.
    void update(float delta);

    struct Channel {
        std::string clip;
        float time = 0;  // seconds of clip time
        float weight = 0;
        float fadeRate = 0;  // weight per second (+ fading in, - fading out)
    };
    const Channel* channel(std::string_view clip) const;
    std::vector<Channel> playing_;
    bool registered_ = false;
};

}  // namespace platform
