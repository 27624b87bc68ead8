/*
 * Exercises the player controller's healing, hit reaction and death in full game scenes. Each
 * scene is built from options that install short sounds and choose whether death drops the weapon
 * or hides it. Tests let some frames pass, set health or other state by hand, call the controller
 * directly, and then inspect the display, camera, weapon, sounds and running routines. Checks made
 * right after a call cover its immediate effects, while those after further frames cover the
 * routines it started.
 */
#include <gtest/gtest.h>

#include "support/GameScene.h"
#include "platform/physics/Colliders.h"
#include "player/CameraController.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"

using namespace platform;
using namespace Corvane;
using testsupport::GameScene;
using testsupport::GameSceneOptions;

namespace {

GameSceneOptions withSounds(bool dismember = false) {
    GameSceneOptions o;
    o.cameraController = false;  // the tests add their own where they look at it
    // Captures dismember by value because the lambda is kept in the returned options and is called
    // after this function's parameter is gone.
    o.setupPlayer = [dismember](CorvaneFPSController& c) {
        c.Health.DeathSounds = {testsupport::makeClip("death", 0.05f)};
        c.Health.HitSounds = {testsupport::makeClip("hit", 0.05f)};
        c.Health.deathCorvane.dismemberWeapon = dismember;
    };
    return o;
}

// A weapon rig under the main camera: a firearm with its procedural motion, the current weapon.
SceneObject& armWeapon(GameScene& s) {
    // Parented to the camera with an offset, so a drop that kept local instead of world
    // coordinates would visibly move it.
    SceneObject& weapon = s.rt.createObject("Pistol", s.camera.get());
    weapon.setLocalPosition({0.2f, -0.2f, 0.5f});
    weapon.addComponent<WeaponShooter>();
    weapon.addComponent<WeaponProceduralCorvane>();
    weapon.setLayer(5);
    // The child gets its layer separately, which lets the drop test see whether the layer change
    // reaches children too.
    s.rt.createObject("Slide", &weapon).setLayer(5);
    // The death tests rely on this handle: it marks the weapon in the hands, whatever else hangs
    // under the camera.
    s.ammo->_currentWeapon = &weapon;
    return weapon;
}

TEST(PlayerCoreHealing, HealthkitPickupClampsToTheMaximumAndUpdatesTheDisplay) {
    struct Row {
        int current, amount, expected;
    };
    // 80 + 30 would be 110 and stops at 100. The rows 100 + 50 and 1 + 0 gain nothing, so their
    // bar must stay still.
    const Row rows[] = {{100, 50, 100}, {40, 50, 90}, {80, 30, 100}, {1, 0, 1}};
    for (const Row& r : rows) {
        GameScene s(withSounds());
        // At 60 frames a second this is about 3.7 s, past the 3.5 s start-up fill, which would
        // otherwise move the bar during the measurement.
        s.frames(220);  // the start-up fill (0.5 s wait, 3 s blend) has ended
        Image* bar = s.display->HealthSlider.get();
        ASSERT_NE(bar, nullptr);
        s.controller->Health.currentHealth = r.current;
        const float before = static_cast<float>(r.current) / 100.0f;
        bar->setFillAmount(before);
        s.controller->HealthkitPickup(r.amount);
        EXPECT_EQ(s.controller->Health.currentHealth, r.expected) << r.current << "+" << r.amount;
        EXPECT_EQ(s.display->currentHealth, r.expected);
        s.frames(6);  // 0.1 s: the fill after healing does not wait
        // Compares two yes/no answers: the bar must rise exactly when health rose.
        EXPECT_EQ(bar->fillAmount() > before, r.expected > r.current) << r.current << "+" << r.amount;
    }
}

TEST(PlayerCoreHealing, TheBarFillAfterHealingRunsOnTheControllerEvenWithTheDisplayObjectInactive) {
    GameScene s(withSounds());
    s.frames(240);  // the start-up fill has finished
    Image* bar = s.display->HealthSlider.get();
    ASSERT_NE(bar, nullptr);
    s.controller->Health.currentHealth = 40;
    bar->setFillAmount(0.4f);
    // Deactivated before the pickup, so the fill has to start, not merely continue, while the
    // display object is inactive.
    s.display->object().setActive(false);
    s.controller->HealthkitPickup(50);
    s.frames(200);
    EXPECT_NEAR(bar->fillAmount(), 0.9f, 0.01f) << "the fill ran although its display's object is inactive";
}

TEST(PlayerCoreDamage, HitReactionShakesFlashesDrivesTheBarsAndSoundsUnlessDying) {
    GameScene s(withSounds());
    // withSounds leaves the camera controller out, so the shake needs one added here.
    auto& look = s.camera->addComponent<CameraController>();
    s.frames(2);
    const Vec3 restAngles = s.camera->eulerAngles();
    s.controller->Health.currentHealth = 70;
    s.controller->TakeDamageEffect();
    EXPECT_EQ(s.display->currentHealth, 70);
    EXPECT_EQ(s.plays("hit"), 1);
    EXPECT_GE(s.controller->runningRoutineCount(), 3u) << "footsteps, shake and vignette";
    look.setEnabled(false);  // keep the look update from replacing the jitter
    s.frames(1);
    EXPECT_NE(s.camera->eulerAngles(), restAngles) << "the camera shakes";

    s.frames(30);
    // Set by hand to stand for a death in progress without calling Die. Health then drops to 40,
    // yet the display must keep the 70 from the first hit.
    s.controller->Health.deathCorvane.insideCoroutine = true;  // the death camera is running
    s.controller->Health.currentHealth = 40;
    s.controller->TakeDamageEffect();
    EXPECT_EQ(s.display->currentHealth, 70) << "no bar update while dying";
    EXPECT_EQ(s.plays("hit"), 1);
}

TEST(PlayerCoreDeath, DeathDisablesLookWeaponMotionFiringAndTheControllerAndHidesTheWeapon) {
    GameScene s(withSounds());
    auto& look = s.camera->addComponent<CameraController>();
    SceneObject& weapon = armWeapon(s);
    s.frames(2);
    // Slow motion beforehand, so the return to a scale of 1 can be seen.
    s.rt.time().setScale(0.5f);
    s.controller->Die();
    EXPECT_FLOAT_EQ(s.rt.time().scale(), 1.0f);
    EXPECT_FALSE(look.enabled());
    EXPECT_FALSE(weapon.getComponent<WeaponShooter>()->enabled());
    EXPECT_FALSE(weapon.getComponent<WeaponProceduralCorvane>()->enabled());
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_FALSE(weapon.activeSelf()) << "without dismembering the weapon is hidden";
    EXPECT_EQ(s.ammo->_currentWeapon.get(), &weapon);
    EXPECT_EQ(s.plays("death"), 1);
    EXPECT_TRUE(s.display->uiDisabled());
    // The controller is already disabled here, so a routine still running after five frames shows
    // that disabling does not stop it.
    s.frames(5);
    EXPECT_TRUE(s.controller->Health.deathCorvane.insideCoroutine) << "routines outlive the disabled controller";
}

TEST(PlayerCoreDeath, DeathDisablesTheWeaponInTheHandsNotAParkedOneBeforeIt) {
    GameScene s(withSounds());
    SceneObject& parked = s.rt.createObject("Rifle", s.camera.get());  // first in the rig, inactive
    // A search of the rig for the first firearm would find this one, so disabling the right weapon
    // depends on the current-weapon handle.
    parked.addComponent<WeaponShooter>();
    parked.addComponent<WeaponProceduralCorvane>();
    parked.setActive(false);
    SceneObject& held = armWeapon(s);
    s.frames(2);
    s.controller->Die();
    EXPECT_FALSE(held.getComponent<WeaponShooter>()->enabled());
    EXPECT_FALSE(held.getComponent<WeaponProceduralCorvane>()->enabled());
    // enabled() reports the component's own flag, which stays true although the object is
    // inactive.
    EXPECT_TRUE(parked.getComponent<WeaponShooter>()->enabled());
    EXPECT_TRUE(parked.getComponent<WeaponProceduralCorvane>()->enabled());
}

TEST(PlayerCoreDeath, DismemberedWeaponDropsIntoTheWorldOnTheDefaultLayer) {
    GameScene s(withSounds(true));
    SceneObject& weapon = armWeapon(s);
    s.frames(2);
    const Vec3 where = weapon.position();
    s.controller->Die();
    // The handle is emptied on a drop, whereas a merely hidden weapon remains the current one.
    EXPECT_FALSE(s.ammo->_currentWeapon);
    EXPECT_EQ(weapon.parent(), nullptr);
    EXPECT_TRUE(weapon.activeSelf());
    EXPECT_EQ(weapon.position(), where) << "detached in world space";
    auto* box = weapon.getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_NE(weapon.getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(weapon.layer(), 0);
    EXPECT_EQ(weapon.child("Slide")->layer(), 0);
}

TEST(PlayerCoreDeath, ADroppedWeaponIsPushedOnlyWhenItGetsANewBodyAndAlwaysSpun) {
    for (bool hadBody : {false, true}) {
        GameScene s(withSounds(true));
        SceneObject& weapon = armWeapon(s);
        if (hadBody) weapon.addComponent<Rigidbody>().isKinematic = false;
        s.controller->Health.deathCorvane.WeaponDismembermentForce = 4.0f;
        s.frames(2);
        // Taken before Die, because the spin turns the weapon away from this direction.
        const Vec3 ahead = weapon.forward();
        s.controller->Die();
        s.frames(1);
        const Rigidbody* body = weapon.getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        const Vec3 v = body->velocity();
        // The dot product with the old forward gives the speed along it; motion across that
        // direction does not count.
        const float along = v.x * ahead.x + v.y * ahead.y + v.z * ahead.z;
        if (hadBody)
            EXPECT_NEAR(along, 0.0f, 0.1f) << "an existing body gets no push";
        else
            EXPECT_NEAR(along, 4.0f, 0.1f) << "a new body is pushed along the weapon's forward";
        EXPECT_GT(body->angularVelocity().length(), 0.1f) << "spun either way; had body " << hadBody;
    }
}

TEST(PlayerCoreDeath, TheDeathSequenceRunsOncePerLife) {
    GameScene s(withSounds());
    s.frames(2);
    s.controller->Health.currentHealth = -5;
    s.controller->Die();
    ASSERT_TRUE(s.controller->deathSequenceStarted());
    s.frames(30);  // the death sound has ended
    ASSERT_EQ(s.plays("death"), 1);

    // Bullets, rockets and blasts keep arriving at a dead player.
    s.rt.time().setScale(0.5f);
    // Marker values: another full run would put the scale back to 1 and overwrite the 42.
    s.display->currentHealth = 42;
    // No frame passes between this count and the comparison, so a routine that ends cannot hide a
    // newly started one.
    const std::size_t routinesNow = s.controller->runningRoutineCount();
    for (int i = 0; i < 3; ++i) s.controller->Die();
    EXPECT_EQ(s.plays("death"), 1) << "no second death sound";
    EXPECT_FLOAT_EQ(s.rt.time().scale(), 0.5f) << "the time scale is left alone";
    EXPECT_EQ(s.display->currentHealth, 42) << "the bars are not driven again";
    EXPECT_EQ(s.controller->runningRoutineCount(), routinesNow) << "no new vignette or death camera";
}

TEST(PlayerCoreDeath, DieToleratesNoWeaponNoFirearmNoMotionAndNoCamera) {
    // Dismembering is switched on, so the drop path itself has to cope with an empty weapon
    // handle.
    GameScene s(withSounds(true));
    s.frames(2);
    s.ammo->_currentWeapon.reset();
    s.controller->Die();
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_EQ(s.plays("death"), 1);
    // Gives the routines started by Die a few frames to run without a weapon or camera controller.
    s.frames(3);
}

}  // namespace
