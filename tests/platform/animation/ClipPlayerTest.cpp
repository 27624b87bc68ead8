/*
 * Drives clip players and particle effects through a real runtime in fixed steps of an eighth of a
 * second and checks what is playing after a counted number of frames. Each test builds its own
 * scene, starts or stops something by direct calls, then lets ticks move time on, so the state
 * checked comes from the ticks run so far. Expected frame counts follow from length, speed, fade
 * or lifetime divided by the step. Changing the step or a length in a scene therefore means
 * recounting the frames in the tests that use it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Runtime.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/services/Modules.h"

using namespace platform;

namespace {

// An eighth is exact in binary, so sums of frames carry no rounding error: 4 frames are exactly
// 0.5 s. The tests that compare clip times with EXPECT_EQ depend on this.
constexpr double kFrame = 0.125;

AnimationClip clip(const char* name, float length, float speed = 1.0f, bool loop = false) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.speed = speed;
    c.loop = loop;
    return c;
}

struct ClipScene {
    // Must outlive the raw pointer below, which refers to a component on an object created by this
    // runtime.
    std::unique_ptr<Runtime> runtime;
    ClipPlayer* player = nullptr;
    ClipScene() {
        RuntimeSettings rs;
        rs.installServices = &installAnimationServices;
        runtime = std::make_unique<Runtime>(rs);
        auto& o = runtime->createObject("Weapon");
        player = &o.addComponent<ClipPlayer>();
        player->clips = {clip("Idle", 1.0f, 1.0f, true), clip("Fire", 0.5f), clip("Reload", 2.0f)};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->tick(kFrame);
    }
};

TEST(ClipPlayer, OneShotPlaysForLengthOverSpeedAndLoopsKeepPlaying) {
    ClipScene s;
    ClipPlayer& p = *s.player;
    p.findClip("Reload")->speed = 2.0f;
    ASSERT_TRUE(p.play("Reload"));
    EXPECT_EQ(p.findClip("Reload")->length, 2.0f) << "the nominal length does not follow the speed";
    // 7 frames are 0.875 s, which at speed 2 covers 1.75 s of the 2 s clip, so it still plays.
    s.frames(7);
    EXPECT_TRUE(p.isPlaying("Reload"));
    s.frames(1);  // 1 s at speed 2 covers the 2 s clip
    EXPECT_FALSE(p.isPlaying("Reload"));
    EXPECT_FALSE(p.isPlaying());

    p.play("Idle");
    // 40 frames are 5 s, five times the length of the looping clip.
    s.frames(40);
    EXPECT_TRUE(p.isPlaying("Idle"));
}

TEST(ClipPlayer, CrossFadeOverlapsAndZeroFadeReplaces) {
    ClipScene s;
    ClipPlayer& p = *s.player;
    p.play("Idle");
    s.frames(2);
    ASSERT_TRUE(p.crossFade("Reload", 0.5f));
    // 2 frames are 0.25 s, half of the 0.5 s fade, so both clips weigh 0.5. Two more complete the
    // fade and end the old clip.
    s.frames(2);
    EXPECT_TRUE(p.isPlaying("Idle")) << "the old clip plays on while it fades out";
    EXPECT_TRUE(p.isPlaying("Reload"));
    EXPECT_NEAR(p.clipWeight("Reload"), 0.5f, 1e-5f);
    EXPECT_NEAR(p.clipWeight("Idle"), 0.5f, 1e-5f);
    s.frames(2);
    EXPECT_FALSE(p.isPlaying("Idle"));
    EXPECT_EQ(p.clipWeight("Reload"), 1.0f);

    ASSERT_TRUE(p.crossFade("Fire", 0.0f));
    EXPECT_FALSE(p.isPlaying("Reload")) << "a zero fade replaces whatever plays";
    EXPECT_TRUE(p.isPlaying("Fire"));
}

TEST(ClipPlayer, PlayingAClipAgainContinuesItUnlessItFinished) {
    ClipScene s;
    ClipPlayer& p = *s.player;
    p.play("Reload");
    s.frames(4);
    p.play("Reload");
    // 4 frames of 0.125 s were played before the second call. Had it restarted the clip, the time
    // would read 0.
    EXPECT_EQ(p.clipTime("Reload"), 0.5f);
    // 0.5 s plus 12 frames, or 1.5 s, reaches the 2 s length, so the next start begins from 0.
    s.frames(12);
    ASSERT_FALSE(p.isPlaying("Reload"));
    p.crossFade("Reload", 0.05f);
    EXPECT_EQ(p.clipTime("Reload"), 0.0f);
    EXPECT_TRUE(p.isPlaying("Reload"));
}

TEST(ClipPlayer, UnknownClipIsLoggedAndNothingChanges) {
    ClipScene s;
    ClipPlayer& p = *s.player;
    p.play("Idle");
    s.runtime->log().clearCaptured();
    EXPECT_FALSE(p.crossFade("Melee", 0.1f));
    EXPECT_TRUE(s.runtime->log().contains("Clip player on \"Weapon\": no clip named \"Melee\""));
    EXPECT_TRUE(p.isPlaying("Idle"));
    EXPECT_FALSE(p.hasClip("Melee"));
    EXPECT_TRUE(p.hasClip("Fire"));
}

struct ParticleScene {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    ParticleEffect* root = nullptr;
    ParticleEffect* child = nullptr;
    ParticleScene() {
        auto& o = runtime->createObject("Blood");
        auto& c = runtime->createObject("Drops", &o);
        // An effect added to an active object with its default fields starts at once, before
        // playOnAwake could be turned off.
        o.setActive(false);  // fields first, as a level sets them before activation
        for (SceneObject* x : {&o, &c}) {
            auto& p = x->addComponent<ParticleEffect>();
            p.playOnAwake = false;
            p.duration = 1.0f;
            p.startLifetime = 0.5f;
        }
        o.setActive(true);
        root = o.getComponent<ParticleEffect>();
        child = c.getComponent<ParticleEffect>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->tick(kFrame);
    }
};

TEST(ParticleEffect, PlaysForDurationPlusLifetimeWithChildren) {
    ParticleScene s;
    s.frames(1);  // starts run
    EXPECT_TRUE(s.root->isStopped());
    s.root->play();
    EXPECT_TRUE(s.child->isPlaying()) << "play includes children";
    // 8 frames are the 1 s duration, after which emission ends. The 4 frames that follow are the
    // 0.5 s lifetime of the last particles.
    s.frames(8);
    EXPECT_FALSE(s.root->isEmitting()) << "emission lasts the duration";
    EXPECT_TRUE(s.root->isPlaying()) << "particles still alive";
    s.frames(4);
    EXPECT_TRUE(s.root->isStopped());
    EXPECT_TRUE(s.child->isStopped());

    s.root->play(false);
    EXPECT_TRUE(s.root->isPlaying());
    EXPECT_TRUE(s.child->isStopped()) << "without children only the root plays";
}

TEST(ParticleEffect, PlayOnAwakeStartsWhenEnabled) {
    ParticleScene s;
    auto& o = s.runtime->createObject("Muzzle");
    auto& p = o.addComponent<ParticleEffect>();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_TRUE(p.isEmitting());
}

TEST(ParticleEffect, StopLetsParticlesFinishAndClearEndsAtOnce) {
    ParticleScene s;
    s.frames(1);
    s.root->play();
    s.frames(2);
    s.root->stop();
    EXPECT_FALSE(s.root->isEmitting());
    EXPECT_TRUE(s.root->isPlaying());
    EXPECT_FALSE(s.child->isEmitting());
    // Emission stopped after 2 frames, so only the 0.5 s lifetime is left to run, not the rest of
    // the duration.
    s.frames(4);
    EXPECT_TRUE(s.root->isStopped());

    s.root->play();
    s.root->stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(s.root->isStopped());
    EXPECT_TRUE(s.child->isStopped());
}

}  // namespace
