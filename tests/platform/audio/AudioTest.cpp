/*
 * Checks how long audio sources count as playing and which events the audio service records.
 * Sounds are started on a source or directly on the service, runtime ticks move time on, and the
 * tests then read both the source's playing state and the event list. The two are checked together
 * because a refused sound must leave no event, while a sound that has ended stays in the list. The
 * last test instead fills the event list and the log far beyond their limits to show that old
 * entries drop out.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/audio/Audio.h"

using namespace platform;

namespace {

struct AudioFixture : ::testing::Test {
    Runtime runtime;
    // Members are initialised in the order declared, and each reference here is obtained from one
    // above it, so the order must stay.
    Audio& audio = runtime.install<Audio>(runtime);
    SceneObject& speaker = runtime.createObject("Speaker");
    AudioSource& source = speaker.addComponent<AudioSource>();
    AudioClipRef clip(const char* name, float length) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->length = length;
        return c;
    }
    void advance(double seconds, double step = 0.05) {
        // The small margin keeps rounding in the summed steps from adding a tick: 0.4 s in steps
        // of 0.05 is 8 ticks, not 9.
        for (double t = 0; t < seconds - 1e-9; t += step) runtime.tick(step);
    }
};

TEST_F(AudioFixture, OneShotKeepsTheSourcePlayingForItsLengthOverPitch) {
    source.pitch = 2.0f;
    source.playOneShot(clip("hit", 1.0f), 0.5f);
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].kind, AudioEvent::Kind::OneShot);
    EXPECT_EQ(audio.events()[0].source, "Speaker");
    EXPECT_FLOAT_EQ(audio.events()[0].volume, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    advance(0.4);
    EXPECT_TRUE(source.isPlaying());
    advance(0.2);
    EXPECT_FALSE(source.isPlaying()) << "1 s clip at pitch 2 lasts 0.5 s";
}

TEST_F(AudioFixture, OneShotsOverlapAndThePlayingTimeIsTheLongest) {
    source.playOneShot(clip("long", 1.0f));
    advance(0.2);
    source.playOneShot(clip("short", 0.1f));
    // At 0.7 s the short sound, which ended at 0.3 s, is over, while the long one runs until 1.0
    // s.
    advance(0.5);
    EXPECT_TRUE(source.isPlaying()) << "the short one-shot must not cut the long one";
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::OneShot), 2);
}

TEST_F(AudioFixture, PlayingFollowsUnscaledTime) {
    source.clip = clip("theme", 1.0f);
    source.play();
    runtime.time().setScale(1e-5f);
    // At this scale 1.2 s of real time is only 0.000012 s of scaled time, so the 1 s clip can end
    // only by unscaled time.
    advance(1.2);
    EXPECT_FALSE(source.isPlaying()) << "a pause does not stretch sounds";
}

TEST_F(AudioFixture, LoopPlaysUntilStopAndPlayRestarts) {
    source.clip = clip("engine", 0.5f);
    source.loop = true;
    source.play();
    advance(2.0);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    source.loop = false;
    source.play();
    advance(0.3);
    source.play();  // restarts: ends 0.5 s from now
    // 0.6 s after the first of these two plays its 0.5 s would be over. The restart at 0.3 s moved
    // the end to 0.8 s.
    advance(0.3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::Play, "engine"), 3);
    // Only the explicit stop is recorded. Restarting a playing source adds a Play event but no
    // Stop.
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::Stop), 1);
}

TEST_F(AudioFixture, InactiveSourcesPlayNothingAndDeactivationStops) {
    source.playOneShot(clip("step", 5.0f));
    speaker.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(clip("step", 5.0f));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::OneShot), 1);
    source.playOneShot(nullptr);  // no clip: nothing
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::OneShot), 1);
}

TEST_F(AudioFixture, ClipAtPointIsRecordedAndLoggedVerbose) {
    std::vector<std::string> lines;
    runtime.log().addSink([&](const LogLine& l) {
        if (l.level == LogLevel::Verbose) lines.push_back(l.text);
    });
    audio.playClipAtPoint(clip("boom", 2.0f), {1, 2, 3}, 0.8f);
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].kind, AudioEvent::Kind::AtPoint);
    EXPECT_EQ(audio.events()[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(lines, (std::vector<std::string>{"Audio: boom at (1.0, 2.0, 3.0)"}));
}

}  // namespace

TEST(AudioLongRun, ALongRunKeepsOnlyTheLatestEventsAndLogLines) {
    // 50 sources playing every frame for 600 frames, each also writing an info line: 30,000 of each.
    struct Chatter : Component {
        AudioClipRef clip;
        int frame = 0;
        void onFrame() override {
            ++frame;
            // The component is used without a null check, so an object with a Chatter needs an
            // AudioSource too.
            object().getComponent<AudioSource>()->playOneShot(clip);
            runtime().log().info(object().name() + " frame " + std::to_string(frame));
        }
    };
    Runtime runtime;
    Audio& audio = runtime.install<Audio>(runtime);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "step";
    clip->length = 0.1f;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = runtime.createObject("Source " + std::to_string(i));
        o.addComponent<AudioSource>();
        o.addComponent<Chatter>().clip = clip;
    }
    for (int f = 0; f < 600; ++f) runtime.tick(1.0 / 60.0);

    EXPECT_EQ(audio.events().size(), Audio::kMaxEvents);
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::OneShot, "step"), static_cast<int>(Audio::kMaxEvents));
    // Within a frame the sources play in the order they were created, so the last one created
    // writes the last event.
    EXPECT_EQ(audio.events().back().source, "Source 49");
    // With 50 events a frame, the 100 frames after frame 500 hold 5,000 events. The check
    // therefore depends on kMaxEvents staying below about that number.
    EXPECT_GT(audio.events().front().time, 500 / 60.0) << "the oldest events have left the window";
    const auto& lines = runtime.log().captured();
    EXPECT_EQ(lines.size(), Log::kMaxCaptured);
    EXPECT_EQ(lines.back().text, "Source 49 frame 600");
    EXPECT_TRUE(runtime.log().contains("Source 0 frame 600"));
    EXPECT_FALSE(runtime.log().contains("Source 0 frame 1")) << "the oldest lines have left the window";
}
