/*
 * Checks how the player's health reacts to falls, hits and direct deaths, along with the display's
 * copy, sounds, vignette, camera and counters. The PlayerHealth tests build a GameScene and tick
 * it once, so that start-up has run before the health is touched. Damage and the choice of sound
 * take effect inside the call, while the flash, the camera's fall and the restart prompt need more
 * frames. The last-but-one test drives the death camera alone on a bare runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameScene.h"
#include "player/DeathCorvane.h"
#include "player/PlayerHealth.h"
#include "platform/Stats.h"

using namespace platform;
using testsupport::GameScene;
using testsupport::makeClip;
using testsupport::GameSceneOptions;

namespace {

// A started player (its start-up ran) with a hit and a death clip; `health` preset when given.
GameSceneOptions playerWith(int presetHealth = 0, bool clips = true) {
    GameSceneOptions o;
    // Captures by value, because the callback runs after playerWith has returned and its
    // parameters are gone.
    o.setupPlayer = [presetHealth, clips](Corvane::CorvaneFPSController& c) {
        // Zero means no preset: the field is left alone and start-up brings it to 100, while 40
        // survives as 40.
        if (presetHealth != 0) c.Health.currentHealth = presetHealth;
        if (clips) {
            c.Health.HitSounds = {makeClip("hit", 0.5f)};
            c.Health.DeathSounds = {makeClip("death", 1.0f)};
        }
    };
    return o;
}

// Counts one-shots over the whole scene so far, not those still sounding, so the expected numbers
// are running totals.
int sounds(GameScene& s, const char* clip) { return s.audio().countOf(AudioEvent::Kind::OneShot, clip); }

// Does nothing itself; it gives the death camera test a component to start the coroutine on
// without a player.
struct CameraHost : Component {};

// Sits on the game-over screen and notes the health display's copy of the health when the
// screen is shown.
struct GameOverScreenProbe : Component {
    int healthShown = 0;
    bool shown = false;
    // Runs when the screen's object is switched on, in the middle of OnDamage. A check after the
    // call could not tell whether the display was updated before or after the screen opened.
    void onEnable() override {
        shown = true;
        if (const auto& display = Corvane::gc_PlayerHealthManager::Instance) healthShown = display->currentHealth;
    }
};

}  // namespace

TEST(PlayerHealth, FallDamageStartsAtTheTimerAndTruncates) {
    struct Row {
        float seconds;
        int damage;
    };
    // 4 s deals 100 and leaves exactly 0, which is death.
    for (const Row& r : {Row{0.0f, 0}, Row{1.99f, 0}, Row{2.0f, 50}, Row{3.5f, 87}, Row{2.9f, 72}, Row{4.0f, 100}}) {
        SCOPED_TRACE(r.seconds);
        // Below the 2 s timer the result is 0. From the timer on, the whole fall counts and not
        // just the excess: 2.0 * 25 = 50, 3.5 * 25 = 87.5 cut to 87, 2.9 * 25 = 72.5 cut to 72.
        EXPECT_EQ(Corvane::FallDamage(r.seconds, 2.0f, 25.0f), r.damage);

        GameScene s(playerWith());
        s.frames(1);
        Corvane::PlayerHealth& h = s.controller->Health;
        // Drops what start-up logged, so that the empty-log check below sees just the fall.
        s.rt.log().clearCaptured();
        // Only the time is passed here, so this also ties the record's own timer and multiplier to
        // results that match the 2 and 25 used above.
        h.CalculateFallDamage(r.seconds);
        EXPECT_EQ(h.currentHealth, 100 - r.damage);
        EXPECT_EQ(s.controller->deathSequenceStarted(), h.currentHealth <= 0);
        EXPECT_EQ(sounds(s, "death"), h.currentHealth <= 0 ? 1 : 0);
        if (r.damage > 0) {
            EXPECT_TRUE(s.rt.log().contains("Fall Damage : " + std::to_string(r.damage)));
        } else {
            EXPECT_EQ(s.rt.log().captured().size(), 0u) << "a short fall writes nothing";
        }
    }
}

TEST(PlayerHealth, InitializeKeepsRestoredHealthAndWiresTheRecord) {
    for (int preset : {0, 40}) {
        SCOPED_TRACE(preset);
        GameScene s(playerWith(preset));
        s.frames(1);
        const Corvane::PlayerHealth& h = s.controller->Health;
        EXPECT_EQ(h.currentHealth, preset == 0 ? 100 : preset);
        EXPECT_EQ(s.display->currentHealth, h.currentHealth);
        EXPECT_EQ(s.display->maximumHealth, 100);
        EXPECT_EQ(h.DamageVignette.get(), s.damageVignett.get());
        ASSERT_TRUE(h.source);
        EXPECT_EQ(&h.source->object(), &s.controller->object());
        EXPECT_EQ(h._controller.get(), s.controller.get());
    }
}

TEST(PlayerHealth, ALethalHitGoesBelowZeroAndStartsTheDeathSequence) {
    GameScene s(playerWith(20));
    s.frames(1);
    Corvane::PlayerHealth& h = s.controller->Health;
    // The probe is added while the screen is hidden, so its onEnable waits until the death opens
    // the screen; the assertion rules out an earlier run.
    auto& screen = s.gameOverUi->object().addComponent<GameOverScreenProbe>();
    ASSERT_FALSE(screen.shown);
    h.OnDamage(30);
    EXPECT_EQ(h.currentHealth, -10) << "no lower clamp";
    EXPECT_TRUE(screen.shown);
    EXPECT_EQ(screen.healthShown, -10) << "the bars are given the health before the game-over screen opens";
    EXPECT_TRUE(h.isDead);
    EXPECT_TRUE(s.controller->deathSequenceStarted());
    EXPECT_EQ(sounds(s, "death"), 1);
    // A lethal hit plays the death clip in place of the hit clip, not on top of it.
    EXPECT_EQ(sounds(s, "hit"), 0);
    EXPECT_TRUE(h.deathCorvane.insideCoroutine);
    EXPECT_TRUE(s.display->uiDisabled());
    EXPECT_TRUE(s.gameOver->isGameOver);
    EXPECT_EQ(s.display->currentHealth, -10);
    const Stats& stats = s.rt.service<Stats>();
    // The counter takes the full 30, although only 20 health was left to lose.
    EXPECT_EQ(stats.get("damage taken"), 30.0);
    EXPECT_EQ(stats.get("deaths"), 1.0);

    s.run(2.1);
    EXPECT_FALSE(h.deathCorvane.insideCoroutine);
    const Vec3 pose = s.camera->localPosition();
    EXPECT_NEAR(pose.y, 0.0f, 0.01f) << "the camera sinks to the offset";
    EXPECT_NEAR(s.camera->localEulerAngles().z, 30.0f, 0.5f);
}

TEST(PlayerHealth, InvincibilityKeepsHealthButTheReactionStillRuns) {
    GameScene s(playerWith());
    s.frames(1);
    s.powerups->_Invincibility.isActive = true;
    const Vec3 before = s.camera->eulerAngles();
    s.controller->Health.OnDamage(30);
    EXPECT_EQ(s.controller->Health.currentHealth, 100);
    EXPECT_EQ(s.rt.service<Stats>().get("damage taken"), 0.0);
    EXPECT_FALSE(s.camera->eulerAngles() == before) << "the shake has moved the camera";
    EXPECT_EQ(sounds(s, "hit"), 1);
    // The shake shows at once, but the vignette is blended by a routine and needs a few frames
    // before its opacity rises.
    s.frames(3);
    EXPECT_GT(s.damageVignett->alpha(), 0.0f);
    EXPECT_FALSE(s.controller->deathSequenceStarted());
}

TEST(PlayerHealth, ASecondHitWhileTheHitSoundPlaysOnlyChangesThePitch) {
    GameScene s(playerWith());
    s.frames(1);
    Corvane::PlayerHealth& h = s.controller->Health;
    h.OnDamage(10);
    const float first = h.source->pitch;
    EXPECT_GE(first, 1.0f);
    EXPECT_LE(first, 1.2f);
    s.frames(5);
    h.OnDamage(10);
    EXPECT_EQ(sounds(s, "hit"), 1);
    EXPECT_NE(h.source->pitch, first);
    EXPECT_GE(h.source->pitch, 1.0f);
    EXPECT_LE(h.source->pitch, 1.2f);
    // 100 - 10 - 10: the hit that only changed the pitch still costs health.
    EXPECT_EQ(h.currentHealth, 80);
    // 0.6 s is longer than the 0.5 s hit clip, and a pitch of 1 or more can only shorten it.
    s.run(0.6);
    h.OnDamage(10);
    EXPECT_EQ(sounds(s, "hit"), 2) << "once the sound has ended the next hit plays one";
}

TEST(PlayerHealth, TheVignetteFlashesToTheClampedMaximumAndFadesOut) {
    GameScene s(playerWith());
    s.frames(1);
    // Starts the flash without a hit, so no damage, shake or sound is involved.
    s.controller->startRoutine(s.controller->Health.ShowDamageVignette());
    float peak = 0.0f;
    for (int i = 0; i < 8; ++i) {
        s.frames(1);
        // The opacity rises and falls again within these frames, so the highest value is kept
        // instead of the last one.
        peak = std::max(peak, s.damageVignett->alpha());
    }
    EXPECT_EQ(peak, 1.0f) << "blending toward 1.1 reads 1: the runtime clamps opacity";
    s.run(0.3);
    EXPECT_LT(s.damageVignett->alpha(), 0.05f);
    EXPECT_EQ(s.controller->runningRoutineCount(), 1u) << "only the footstep loop is left";
}

TEST(PlayerHealth, ADeadPlayerStillLosesHealthButStartsNothingMoreFromAnySource) {
    struct Row {
        const char* what;
        bool byBlast;       // Die() called directly, with health left
        int healthAtDeath;  // from 100
        double damageAtDeath;
    };
    // The hit takes 100 to -50 and counts 150 damage. The blast goes through Die(), which leaves
    // the health at 100 and counts none.
    for (const Row& r : {Row{"killed by a hit", false, -50, 150.0}, Row{"killed by a blast", true, 100, 0.0}}) {
        SCOPED_TRACE(r.what);
        GameScene s(playerWith());
        s.frames(1);
        Corvane::PlayerHealth& h = s.controller->Health;
        if (r.byBlast)
            s.controller->Die();
        else
            h.OnDamage(150);
        ASSERT_TRUE(s.controller->deathSequenceStarted());
        ASSERT_EQ(h.currentHealth, r.healthAtDeath);
        s.run(2.5);  // the death camera and the vignette are over, so a hit effect would show
        ASSERT_FALSE(h.deathCorvane.insideCoroutine);
        s.rt.time().setScale(0.5f);  // as the aim tween may have left it
        const Quat view = s.camera->rotation();
        const int shown = s.display->currentHealth;
        const float vignette = s.damageVignett->alpha();  // the death's flash leaves a trace

        h.OnDamage(10);   // a turret bullet
        s.controller->Die();  // a blast
        h.OnDamage(500);  // a rocket
        // Both hits are subtracted and Die() takes nothing: -50 becomes -560 and 100 becomes -410.
        EXPECT_EQ(h.currentHealth, r.healthAtDeath - 510) << "no clamp, and no freeze";
        const Stats& stats = s.rt.service<Stats>();
        EXPECT_EQ(stats.get("damage taken"), r.damageAtDeath + 510.0);
        EXPECT_EQ(stats.get("deaths"), 1.0);
        EXPECT_EQ(sounds(s, "death"), 1);
        EXPECT_EQ(sounds(s, "hit"), 0);
        EXPECT_FLOAT_EQ(s.rt.time().scale(), 0.5f) << "the time scale is not reset again";
        EXPECT_EQ(s.display->currentHealth, shown) << "the bars are not driven again";

        s.rt.time().setScale(1.0f);
        s.frames(3);
        EXPECT_EQ(s.damageVignett->alpha(), vignette) << "no flash";
        EXPECT_EQ(s.camera->rotation(), view) << "no shake";
        s.run(0.5);
        EXPECT_FALSE(h.deathCorvane.insideCoroutine) << "the death camera did not restart";
        // 2.5 + 0.5 + 1.2 = 4.2 s plus three frames. A timer started again by the later hits would
        // have had only about 1.7 s and the prompt would still be hidden.
        s.run(1.2);  // 4.2 s after the death
        EXPECT_TRUE(s.restartText->activeSelf()) << "the prompt timer was not re-scheduled";
    }
}

TEST(PlayerHealth, EmptyClipListsPlayNothingAndTheFlowsStillFinish) {
    GameScene s(playerWith(50, /*clips=*/false));
    s.frames(1);
    Corvane::PlayerHealth& h = s.controller->Health;
    // 50 - 20 = 30 survives with a reaction, then 40 more gives -10 and the death; both paths meet
    // an empty clip list.
    h.OnDamage(20);
    EXPECT_EQ(h.currentHealth, 30);
    s.frames(2);
    EXPECT_GT(s.damageVignett->alpha(), 0.0f);
    h.OnDamage(40);
    EXPECT_TRUE(s.controller->deathSequenceStarted());
    EXPECT_TRUE(s.gameOver->isGameOver);
    s.run(4.2);
    EXPECT_TRUE(s.gameOver->canRestartNow());
    EXPECT_EQ(s.audio().countOf(AudioEvent::Kind::OneShot, "hit") + s.audio().countOf(AudioEvent::Kind::OneShot, "death"), 0);
}

TEST(DeathCorvane, BlendsTheCameraOnceOnTheRawDegrees) {
    Runtime rt(testsupport::standardSettings());
    SceneObject& cam = rt.createObject("Camera");
    cam.setLocalPosition({0.0f, 1.6f, 0.0f});
    cam.setLocalEulerAngles({0.0f, 350.0f, 0.0f});
    auto& host = rt.createObject("Host").addComponent<CameraHost>();
    Corvane::DeathCorvane d;
    d.cameraPositionOffset = {0.0f, 0.4f, 0.0f};

    // startRoutine runs the coroutine up to its first wait, which is why the flag is already set
    // before a tick.
    host.startRoutine(d.DeathCorvaneCoroutine(&cam));
    EXPECT_TRUE(d.insideCoroutine);
    float lowestYaw = 360.0f;
    for (int i = 0; i < 60; ++i) {
        rt.tick(testsupport::kFrame);
        lowestYaw = std::min(lowestYaw, cam.localEulerAngles().y);
    }
    EXPECT_TRUE(d.insideCoroutine);
    // The check has to come midway, as both routes end at a yaw that reads about 0. By now the
    // short way would still read between 350 and 360, while the raw blend has dropped far below.
    EXPECT_LT(lowestYaw, 300.0f) << "350 degrees blends toward 0 through the middle, not the short way";
    // 60 ticks left the blend running; 125 in all take it past its end.
    for (int i = 0; i < 65; ++i) rt.tick(testsupport::kFrame);
    EXPECT_FALSE(d.insideCoroutine);
    EXPECT_NEAR(cam.localPosition().y, 0.4f, 1e-3f);
    EXPECT_NEAR(cam.localEulerAngles().z, 30.0f, 0.1f);

    // Lifts the camera back up, so that a second blend would show as a change in height.
    cam.setLocalPosition({0.0f, 1.6f, 0.0f});
    host.startRoutine(d.DeathCorvaneCoroutine(&cam));  // a second death call
    // The object remembers that it has run, so the second routine ends at once and the camera
    // stays at 1.6.
    EXPECT_FALSE(d.insideCoroutine);
    rt.tick(testsupport::kFrame);
    EXPECT_EQ(cam.localPosition().y, 1.6f);
}

TEST(PlayerHealth, ADeathWithoutAHitIsCountedOnce) {
    GameScene s(playerWith());
    s.frames(1);
    s.controller->Die();  // an explosion kills outright, without going through OnDamage
    s.controller->Die();
    EXPECT_EQ(s.rt.service<Stats>().get("deaths"), 1.0);
    EXPECT_EQ(s.rt.service<Stats>().get("damage taken"), 0.0);
}
