/*
 * Checks how the health display moves its two bars and how the end of play fades the HUD. Each
 * test builds its own GameScene without a player, calls the display directly, then steps time with
 * run() or frames() to sample fills and alphas during a timed routine and after it. The sampling
 * times sit just before and just after a switch, so a changed delay or duration in the display
 * needs new times here. runningRoutineCount() tells whether a routine is still at work.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/GameScene.h"

using namespace platform;
using testsupport::GameScene;
using testsupport::GameSceneOptions;

namespace {
GameSceneOptions withoutPlayer(bool mobileRig = false) {
    GameSceneOptions o;
    o.player = false;
    o.mobileRig = mobileRig;
    return o;
}
}  // namespace

TEST(HealthHud, FindsItsBarsAndRegistersAtCreation) {
    GameScene s(withoutPlayer());
    EXPECT_EQ(Corvane::gc_PlayerHealthManager::Instance.get(), s.display.get());
    EXPECT_EQ(s.display->HealthSlider.get(), s.healthBar.get());
    EXPECT_EQ(s.display->DamageSlider.get(), s.damageBar.get());
}

TEST(HealthHud, TheLastCreatedHudManagersAreTheRegisteredOnes) {
    GameScene s(withoutPlayer());
    // The first managers still exist when the second set is added, so this shows that a later
    // creation replaces a live registration.
    SceneObject& late = s.rt.createObject("Late HUD Managers");
    auto& display = late.addComponent<Corvane::gc_PlayerHealthManager>();
    auto& screen = late.addComponent<Corvane::GameOver>();
    auto& lines = late.addComponent<Corvane::gc_PlayerDialoguesManager>();
    EXPECT_EQ(Corvane::gc_PlayerHealthManager::Instance.get(), &display);
    EXPECT_EQ(Corvane::GameOver::Instance.get(), &screen);
    EXPECT_EQ(Corvane::gc_PlayerDialoguesManager::Instance.get(), &lines);
    EXPECT_EQ(display.HealthSlider.get(), s.healthBar.get()) << "the later one is wired too";
}

TEST(HealthHud, InitializeStartsEmptyThenFillsAfterTheDelayAndTheDamageBarJumps) {
    GameScene s(withoutPlayer());
    s.display->Initialize(100, 100);
    EXPECT_EQ(s.display->maximumHealth, 100);
    EXPECT_EQ(s.display->currentHealth, 100);
    // Read before a frame has run: Initialize stores both numbers at once but leaves the fill to
    // its routine.
    EXPECT_EQ(s.healthBar->fillAmount(), 0.0f);
    EXPECT_EQ(s.damageBar->fillAmount(), 0.0f);

    s.run(0.45);
    EXPECT_EQ(s.healthBar->fillAmount(), 0.0f) << "the fill waits 0.5 s";
    // 0.55 s in all, so the fill has been under way for about 0.05 s.
    s.run(0.1);
    const float early = s.healthBar->fillAmount();
    EXPECT_GT(early, 0.0f);
    s.run(1.0);
    EXPECT_GT(s.healthBar->fillAmount(), early);
    s.run(1.85);  // 3.4 s: the 3-s fill has not ended yet
    // A fill at a steady rate would stand at 2.9 / 3, about 0.97, so more than 0.99 also shows
    // that it closes in on its target faster than that.
    EXPECT_GT(s.healthBar->fillAmount(), 0.99f);
    EXPECT_EQ(s.damageBar->fillAmount(), 0.0f) << "the damage bar moves only when the fill ends";
    s.run(0.2);
    // The two bars must be exactly equal, while the full mark has a tolerance, because the fill
    // may stop slightly short of 1 and the damage bar takes over that value.
    EXPECT_EQ(s.damageBar->fillAmount(), s.healthBar->fillAmount());
    EXPECT_NEAR(s.damageBar->fillAmount(), 1.0f, 1e-3f);
}

TEST(HealthHud, LerpSlidersDropsTheHealthBarThenTheDamageBarFollows) {
    GameScene s(withoutPlayer());
    // Set directly and not through Initialize, whose delayed fill would move the same bars during
    // this test.
    s.display->maximumHealth = 100;
    s.healthBar->setFillAmount(1.0f);
    s.damageBar->setFillAmount(1.0f);

    s.display->LerpSliders(70);
    EXPECT_EQ(s.display->currentHealth, 70);
    s.run(0.1);
    // The health bar's drop takes about 0.1 s; the extra frame lets its last step land.
    s.frames(1);
    EXPECT_NEAR(s.healthBar->fillAmount(), 0.7f, 0.01f);
    EXPECT_EQ(s.damageBar->fillAmount(), 1.0f) << "the damage bar waits for the health bar";
    s.run(0.1);
    const float halfway = s.damageBar->fillAmount();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.7f);
    s.run(0.1);
    s.frames(1);
    EXPECT_NEAR(s.damageBar->fillAmount(), 0.7f, 0.01f);
    EXPECT_NEAR(s.healthBar->fillAmount(), 0.7f, 0.01f);

    // A second hit while the first one's damage bar still trails: that trail follows the health
    // bar as it is now, not the first hit's target, so both bars settle together.
    s.healthBar->setFillAmount(1.0f);
    s.damageBar->setFillAmount(1.0f);
    s.display->LerpSliders(70);
    s.frames(12);  // the first trail is about half done
    // The lower bound lies above the first target of 0.7, which proves that the first trail is
    // still running when the second hit comes.
    ASSERT_GT(s.damageBar->fillAmount(), 0.72f);
    ASSERT_LT(s.damageBar->fillAmount(), 1.0f);
    s.display->LerpSliders(40);
    // The limit of 30 frames turns a trail that never ends into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 30 && s.display->runningRoutineCount() == 2u; ++i) s.frames(1);
    ASSERT_EQ(s.display->runningRoutineCount(), 1u) << "the first trail has ended, the second goes on";
    EXPECT_NEAR(s.healthBar->fillAmount(), 0.4f, 0.01f);
    const float trail = s.damageBar->fillAmount();
    // Being nearer to the health bar at about 0.4 than to 0.7 means that the trail ended below
    // about 0.55.
    EXPECT_LT(std::fabs(trail - s.healthBar->fillAmount()), std::fabs(trail - 0.7f))
        << "the first trail followed the present fill, not its own target";
    s.run(0.3);
    EXPECT_EQ(s.display->runningRoutineCount(), 0u);
    EXPECT_NEAR(s.damageBar->fillAmount(), s.healthBar->fillAmount(), 1e-4f);
}

TEST(HealthHud, NegativeHealthAimsBelowZeroAndTheClampedBarsReadEmpty) {
    // The ratio itself is not clamped: -10 / 100 gives -0.1. A maximum of 0 gives 0 and no
    // division.
    EXPECT_FLOAT_EQ(Corvane::gc_PlayerHealthManager::fillFor(-10, 100), -0.1f);
    EXPECT_FLOAT_EQ(Corvane::gc_PlayerHealthManager::fillFor(70, 100), 0.7f);
    EXPECT_EQ(Corvane::gc_PlayerHealthManager::fillFor(50, 0), 0.0f) << "no maximum set yet";

    GameScene s(withoutPlayer());
    s.display->maximumHealth = 100;
    s.healthBar->setFillAmount(0.2f);
    s.damageBar->setFillAmount(0.2f);
    s.display->LerpSliders(-10);
    s.run(0.5);
    EXPECT_EQ(s.display->currentHealth, -10);
    // The aim of -0.1 lies past the clamp, so the health bar gets to exactly 0 and does not just
    // come near it.
    EXPECT_EQ(s.healthBar->fillAmount(), 0.0f);
    EXPECT_NEAR(s.damageBar->fillAmount(), 0.0f, 1e-3f);
}

TEST(HealthHud, DisableUIHidesTheNamedGroupsAndOpensTheGameOverScreen) {
    // The rig adds a fourth group to the pass, which changes the frame on which each group gets
    // its next step.
    for (bool rig : {false, true}) {
        SCOPED_TRACE(rig ? "with the mobile controls rig" : "without the mobile controls rig");
        GameScene s(withoutPlayer(rig));
        CanvasGroup& other = s.rt.createObject("Minimap").addComponent<CanvasGroup>();
        s.frames(1);

        s.display->DisableUI();
        EXPECT_TRUE(s.gameOver->isGameOver);
        EXPECT_TRUE(s.gameOverUi->object().activeSelf());
        s.frames(2);  // one group a frame, each blended by the running time
        EXPECT_EQ(s.hud->alpha(), 1.0f) << "its first step had a time of 0";
        EXPECT_LT(s.crosshair->alpha(), 1.0f);
        // The vignette's step comes a frame after the crosshair's, so it is blended by a longer
        // running time and is already fainter.
        EXPECT_LT(s.screenVignett->alpha(), s.crosshair->alpha());
        // Without the rig the third frame returns to the HUD group; with it the third frame goes
        // to the rig and the fourth to the HUD.
        s.frames(rig ? 2 : 1);
        EXPECT_LT(s.hud->alpha(), 1.0f);
        s.run(0.85);  // about 0.9 s in: the passes go on until the running time reaches 1
        EXPECT_EQ(s.display->runningRoutineCount(), 1u);
        EXPECT_GT(s.hud->alpha(), 0.0f);
        s.run(0.35);
        ASSERT_EQ(s.display->runningRoutineCount(), 0u) << "the fade has ended";
        // Exactly 0, also for the groups the last pass blended before the time reached 1.
        EXPECT_EQ(s.hud->alpha(), 0.0f);
        EXPECT_EQ(s.crosshair->alpha(), 0.0f);
        EXPECT_EQ(s.screenVignett->alpha(), 0.0f);
        if (rig) {
            EXPECT_EQ(s.mobileRig->alpha(), 0.0f);
        }
        EXPECT_EQ(other.alpha(), 1.0f) << "groups not named stay";
        EXPECT_TRUE(s.display->uiDisabled());
    }
}

TEST(HealthHud, DisableUIRunsOnceSoTheRestartPromptKeepsItsTime) {
    GameScene s(withoutPlayer());
    s.display->DisableUI();
    s.run(3.0);
    s.hud->setAlpha(1.0f);  // a second call would fade this again and restart the prompt timer
    s.display->DisableUI();
    // 4.2 s after the first call but only 1.2 s after the second, so a restarted 4 s timer would
    // still hide the prompt.
    s.run(1.2);
    EXPECT_EQ(s.hud->alpha(), 1.0f);
    EXPECT_TRUE(s.restartText->activeSelf()) << "the prompt shows 4 s after the first call";
    EXPECT_TRUE(s.gameOver->canRestartNow());
}

