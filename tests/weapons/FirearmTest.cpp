// The firearm: reload arithmetic, cadence, spending and reloading, ray shots, recoil and aiming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/Inventory.h"
#include "inventory/PowerupsManager.h"
#include "platform/Stats.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CameraController.h"
#include "support/WeaponRig.h"
#include "zombies/MorvidZombieStateManager.h"

using namespace platform;
using namespace Corvane;
using testsupport::WeaponDesign;
using testsupport::WeaponRig;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// A player holding one firearm ("Pistol", magazine 15 of 15, reserve 100), armed and at rest,
// ticking one physics step per frame. The shot leaves the main camera's child "Weapon Camera"
// along +z from (0, 1.6, 0).
struct FirearmRig : WeaponRig {
    // The managers go in before the 100 settling steps (2.0 / 0.02), so they have started along
    // with the weapon by the time a test body runs.
    explicit FirearmRig(std::vector<WeaponDesign> designs = {{"Pistol", WeaponType::Shooter, {0.2f, -0.2f, 0.4f}, {}}})
        : WeaponRig(designs) {
        managers().addComponent<PowerupsManager>();
        managers().addComponent<Inventory>();
        frames(static_cast<int>(2.0 / kStep), kStep);
    }
    SceneObject& managers() const { return hub->object(); }
    WeaponShooter& gun() const { return *shooter(0); }
    Shoot& shot() const { return gun().shooterProperties; }
    double counter(const char* name) { return rt.service<Stats>().get(name); }
    // Ticks n steps with the fire input held and returns the steps (1-based) that fired.
    std::vector<int> holdFire(int n) {
        // Detects a shot by comparing the fired counter before and after each tick, so it sees
        // what the gun did and not what was asked of it. Step 1 is the first tick after the press,
        // and the fire input is released on return.
        std::vector<int> fired;
        inputs().shootInput = true;
        for (int i = 1; i <= n; ++i) {
            const double before = counter(kShotsFiredCounter);
            rt.tick(kStep);
            if (counter(kShotsFiredCounter) > before) fired.push_back(i);
        }
        inputs().shootInput = false;
        return fired;
    }
    void step(int n = 1) { frames(n, kStep); }
};

// Differences between neighbours: {1, 7, 13} gives {6, 6}. Fewer than two steps give an empty
// list, over which a checking loop passes without checking anything, so callers also test the
// number of shots.
std::vector<int> gaps(const std::vector<int>& steps) {
    std::vector<int> out;
    for (std::size_t i = 1; i < steps.size(); ++i) out.push_back(steps[i] - steps[i - 1]);
    return out;
}

}  // namespace

// A reload moves the missing rounds, as far as the reserve goes: 3 of 15 with 40 in reserve takes
// 12 and leaves 28, while with 5 in reserve it ends at 8 and 0. A magazine count outside 0 to 15
// comes out as 0 and leaves the reserve alone.
TEST(FirearmReload, ArithmeticTableAndTheManagerAndTheShootRecordAgree) {
    struct Row {
        int magazine, capacity, reserve, magazineAfter, reserveAfter;
    } rows[] = {{3, 15, 40, 15, 28}, {3, 15, 12, 15, 0}, {3, 15, 5, 8, 0},  {0, 15, 9, 9, 0},
                {0, 15, 40, 15, 25}, {15, 15, 40, 15, 40}, {-1, 15, 40, 0, 40}, {16, 15, 40, 0, 40}};
    FirearmRig rig;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.magazine) + "/" + std::to_string(r.capacity) + "/" + std::to_string(r.reserve));
        EXPECT_EQ(reloadCounts(r.magazine, r.capacity, r.reserve), (ReloadCounts{r.magazineAfter, r.reserveAfter}));
        rig.ammo->currentWeaponCurrentAmmo = r.magazine;
        rig.ammo->currentWeaponCapacity = r.capacity;
        rig.ammo->currentWeaponTotalAmmo = r.reserve;
        // The record's currentAmmo is not set here and still holds an earlier value, so the check
        // on it below shows ReloadAmmo writing it.
        rig.shot().totalAmmo = r.reserve;
        EXPECT_EQ(rig.ammo->ReloadAmmo(), r.magazineAfter);
        EXPECT_EQ(rig.ammo->currentWeaponTotalAmmo, r.reserveAfter);
        EXPECT_EQ(rig.shot().currentAmmo, r.magazineAfter);
        EXPECT_EQ(rig.shot().totalAmmo, r.reserveAfter);
        EXPECT_EQ(rig.currentAmmoText->text, std::to_string(r.magazineAfter));
        EXPECT_EQ(rig.totalAmmoText->text, std::to_string(r.reserveAfter));
    }
}

TEST(FirearmCadence, FireRateTenFiresAtOnceThenEverySixthStep) {
    FirearmRig rig;
    // One shot on step 1 and one every 6 steps after it: 1, 7, 13, 19, 25, 31 and 37, the next
    // being due on step 43.
    const std::vector<int> fired = rig.holdFire(40);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), 1) << "the first press fires at once";
    for (int g : gaps(fired)) EXPECT_EQ(g, 6) << "five float steps sum to 0.099999994 < 0.1";
    EXPECT_EQ(fired.size(), 7u);
}

TEST(FirearmCadence, ClipRecoilSetsTheFireRateFromTheClipAfterTheFirstShot) {
    FirearmRig rig;
    auto& clips = rig.weapons[0]->addComponent<ClipPlayer>();
    // The clip lasts 0.25 s, so the rate becomes 1 / 0.25 = 4 shots a second. That interval is
    // 12.5 steps, which rounds up to the 13 checked below.
    clips.clips = {{"Fire", 0.25f, 1.0f, false}};
    rig.gun().recoilProperties.RecoilAnimation = &clips;
    const std::vector<int> fired = rig.holdFire(60);
    ASSERT_GE(fired.size(), 3u);
    EXPECT_EQ(fired.front(), 1);
    EXPECT_FLOAT_EQ(rig.shot().fireRate, 4.0f);
    for (int g : gaps(fired)) EXPECT_EQ(g, 13);
    // With shots on steps 1, 14, 27, 40 and 53, the clip is about 0.14 s (7 steps) into its 0.25 s
    // when step 60 ends.
    EXPECT_TRUE(clips.isPlaying("Fire"));
}

TEST(FirearmCadence, ClipRecoilWithoutItsClipFiresWithoutRecoilAndWarnsOnce) {
    FirearmRig rig;  // RecoilType Animation by default, no clip player
    const Vec3 rest = rig.weapons[0]->localPosition();
    // Thirteen steps hold the shots of steps 1, 7 and 13, so the warning has three chances to
    // repeat and must be logged once.
    const std::vector<int> fired = rig.holdFire(13);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(rig.weapons[0]->localPosition(), rest);
    EXPECT_EQ(rig.rt.log().count("Player/Main Camera/Weapon Camera/Pistol: no recoil clip \"Fire\": firing without recoil"), 1);
}

TEST(FirearmAmmo, HoldingFireEmptiesTheMagazineThenReloadsByItself) {
    FirearmRig rig;
    rig.inputs().shootInput = true;
    int steps = 0;
    // The fifteenth shot is due on step 1 + 14 x 6 = 85; the bound of 200 ends the loop if no
    // reload ever comes.
    while (rig.counter(kReloadsCounter) == 0 && steps < 200) {
        rig.step();
        ++steps;
    }
    ASSERT_EQ(rig.counter(kReloadsCounter), 1);
    EXPECT_EQ(rig.counter(kShotsFiredCounter), 15) << "the reload starts once the magazine is empty";
    EXPECT_FALSE(rig.inputs().reloadInput);
    EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, 15) << "the counts change when the reload starts";
    EXPECT_EQ(rig.shot().currentAmmo, 15);
    EXPECT_EQ(rig.ammo->currentWeaponTotalAmmo, 85);
    EXPECT_EQ(rig.shot().totalAmmo, 85);
    EXPECT_TRUE(rig.motion(0)._weaponReload.currentlyReloading);
    rig.step();
    EXPECT_EQ(rig.gun().weaponState, WeaponState::Reloading);
    while (rig.motion(0)._weaponReload.currentlyReloading) {
        EXPECT_EQ(rig.counter(kShotsFiredCounter), 15) << "no shot while reloading";
        rig.step();
    }
    // The fire input has been held all along, so the next shot follows without a new press.
    rig.step(2);
    EXPECT_EQ(rig.counter(kShotsFiredCounter), 16);
    EXPECT_EQ(rig.counter(kReloadsCounter), 1);
}

TEST(FirearmAmmo, TheReloadInputReloadsAPartMagazineOnlyAndIsCleared) {
    FirearmRig rig;
    rig.holdFire(6 * 7);  // 8 shots at most... the cadence gives 7 in 42 steps
    ASSERT_EQ(rig.ammo->currentWeaponCurrentAmmo, 8);
    rig.inputs().reloadInput = true;
    rig.step();
    EXPECT_FALSE(rig.inputs().reloadInput);
    EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, 15);
    EXPECT_EQ(rig.ammo->currentWeaponTotalAmmo, 93);
    EXPECT_EQ(rig.counter(kReloadsCounter), 1);
    // Six seconds give the first reload time to end, leaving the full magazine as the reason for
    // no second one.
    rig.step(300);
    rig.inputs().reloadInput = true;  // full magazine: nothing
    rig.step();
    EXPECT_EQ(rig.counter(kReloadsCounter), 1);
    EXPECT_TRUE(rig.inputs().reloadInput) << "left set when nothing reloads";
}

TEST(FirearmAmmo, EmptyMagazineAndReserveFireNothingButReportFiringWithoutNoise) {
    FirearmRig rig;
    // The counts live both in the ammo manager and in the gun's record, so both are set together
    // to keep them in step.
    rig.ammo->currentWeaponCurrentAmmo = rig.shot().currentAmmo = 0;
    rig.ammo->currentWeaponTotalAmmo = rig.shot().totalAmmo = 0;
    EXPECT_TRUE(rig.holdFire(20).empty());
    // holdFire has let go of the input, so it is pressed again for the state to be read while
    // held.
    rig.inputs().shootInput = true;
    rig.step(2);
    EXPECT_EQ(rig.gun().weaponState, WeaponState::Firing);
    EXPECT_EQ(rig.hub->currentWeaponState, WeaponState::Firing);
    EXPECT_FALSE(rig.shot().canShoot);
    EXPECT_EQ(rig.counter(kReloadsCounter), 0);
    ASSERT_NE(rig.hub->sensorSphere(), nullptr);
    // The sphere stays at 0 although the hub says Firing and radiusWhileShooting is 20, so the
    // state alone does not make noise.
    EXPECT_EQ(rig.hub->sensorSphere()->radius, 0.0f);
    EXPECT_EQ(rig.hub->radiusWhileShooting, 20.0f) << "the firearm's HearRange, written at its start";
}

TEST(FirearmAmmo, InfiniteAmmunitionKeepsTheMagazineAndAnOpenInventoryFiresNothing) {
    FirearmRig rig;
    auto* powerups = rig.managers().getComponent<PowerupsManager>();
    powerups->_InfiniteAmmo.isActive = true;
    EXPECT_EQ(rig.holdFire(30).size(), 5u);
    EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, 15);
    EXPECT_EQ(rig.shot().currentAmmo, 15);
    powerups->_InfiniteAmmo.isActive = false;
    rig.inputs().inventoryInput = true;  // the inventory opens on its input
    rig.step();
    ASSERT_TRUE(rig.managers().getComponent<Inventory>()->inventoryIsOpen);
    EXPECT_TRUE(rig.holdFire(30).empty());
    rig.inputs().inventoryInput = false;
    rig.step();
    EXPECT_EQ(rig.holdFire(1).size(), 1u);
    EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, 14);
}

// Three shots that must touch nothing are fired first, then one that hits, on the same target and
// camera, so any change after the last shot comes from the hit.
TEST(FirearmRay, AHitDamagesPushesAndShakesAMissDoesNeither) {
    FirearmRig rig;
    // Disabled, so that only the shake turns the camera (its look update would undo the jitter).
    auto& camera = rig.player->findChild("Main Camera")->addComponent<CameraController>();
    camera.weaponCamera = rig.weaponCamera->getComponent<Camera>();
    camera.setEnabled(false);
    SceneObject& zombie = rig.rt.createObject("Dummy");
    zombie.setTag("MorvidZombie");
    zombie.setPosition({0, 1.6f, 10});
    zombie.addComponent<BoxCollider>().size = {1, 2, 1};
    auto& body = zombie.addComponent<Rigidbody>();
    body.useGravity = false;
    auto& brain = zombie.addComponent<Morvid::MorvidZombieStateManager>();
    // Equal bounds take the chance out of the damage: a hit costs exactly 3.
    rig.gun().bulletHitProperties.minDamage = rig.gun().bulletHitProperties.maxDamage = 3;
    rig.shot().hitMask = kAllLayers;
    rig.step(2);
    const int health = brain.ZombieHealthStats.CurrentHealth;
    // Frames in which the camera turned, over the next 30.
    auto shakenFrames = [&] {
        // Compares rotations exactly, so any shake counts. The 30 steps also outlast the 0.1 s
        // fire interval, which lets the next one-step holdFire shoot at once.
        int n = 0;
        for (int i = 0; i < 30; ++i) {
            const Quat before = camera.object().rotation();
            rig.step();
            if (camera.object().rotation() != before) ++n;
        }
        return n;
    };

    // The target's near face is at z 9.5 (centre 10, depth 1), beyond a range of 5. The other two
    // rows reach it in distance and miss through the mask.
    struct Row {
        const char* what;
        float range;
        LayerMask mask;
    } misses[] = {{"out of reach", 5.0f, kAllLayers}, {"masked out", 100.0f, layerBit(3)}, {"empty mask", 100.0f, 0}};
    for (const Row& r : misses) {
        SCOPED_TRACE(r.what);
        rig.shot().ShootRange = r.range;
        rig.shot().hitMask = r.mask;
        // The shot itself must go off, or the unchanged health would prove nothing.
        EXPECT_EQ(rig.holdFire(1).size(), 1u);
        EXPECT_EQ(shakenFrames(), 0);
        EXPECT_EQ(brain.ZombieHealthStats.CurrentHealth, health);
        EXPECT_EQ(rig.counter(kHitsCounter), 0);
        EXPECT_NEAR(body.velocity().length(), 0.0f, 1e-6f);
    }

    rig.shot().ShootRange = 100.0f;
    rig.shot().hitMask = kAllLayers;
    EXPECT_EQ(rig.holdFire(1).size(), 1u);
    EXPECT_EQ(brain.ZombieHealthStats.CurrentHealth, health - 3);
    EXPECT_EQ(rig.counter(kHitsCounter), 1);
    // ShakeCamera(1 / 10, 0.75, 0.3) on 0.02 s frames: 0.1 / (0.3 x 0.02) = 16.7, so 17 frames,
    // the first of them inside the shot's own frame.
    EXPECT_EQ(shakenFrames(), 16);
    EXPECT_GT(body.velocity().z, 0.0f) << "pushed along the camera's forward";
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
}

TEST(FirearmRecoil, AProceduralKickMovesBackAndUpAtOnceAndReturnsOverSpeedSeconds) {
    FirearmRig rig;
    RecoilSpring& r = rig.gun().recoilProperties;
    r.RecoilType = AnimationType::Procedural;
    r.recoilPositionFactor = 0.1f;
    r.recoilRotationFactor = 4.0f;
    r.speed = 0.5f;
    SceneObject& w = *rig.weapons[0];
    rig.motion(0).DebugTransform = true;  // no bob or sway, no rotation easing: the kick alone
    rig.step(5);
    const Vec3 rest = w.localPosition();
    const Vec3 restAngles = w.localEulerAngles();
    // The checks below measure from rest, so the spring must have stored this same pose as its
    // own.
    ASSERT_EQ(r.defPos, rest);
    EXPECT_EQ(rig.holdFire(1).size(), 1u);
    EXPECT_NEAR(w.localPosition().z, rest.z - 0.1f, 1e-3f);
    EXPECT_NEAR(w.localPosition().x, rest.x, 1e-5f);
    float pitch = w.localEulerAngles().x - restAngles.x;
    // Euler angles may come back as 0 to 360, so a tilt of -4 can read as 356; this maps it back.
    if (pitch > 180) pitch -= 360;
    EXPECT_NEAR(pitch, -4.0f, 1e-2f);
    rig.step(12);  // half of 0.5 s
    // About half of the 0.1 kick is left by now. One step moves the weapon by 0.1 x 0.02 / 0.5 =
    // 0.004, well within the tolerance.
    EXPECT_NEAR(w.localPosition().z, rest.z - 0.05f, 0.01f);
    // The last blend is at 0.48 of 0.5 s (the routine never sets the rest exactly), then it ends.
    rig.step(13);
    // 0.48 of 0.5 s is 96% of the way, which leaves 4% of the 0.1 kick: 0.004.
    EXPECT_NEAR(w.localPosition().z, rest.z - 0.004f, 1e-4f);
    rig.step(10);
    EXPECT_NEAR(w.localPosition().z, rest.z - 0.004f, 1e-4f);
}

TEST(FirearmRecoil, TheRotationEasesToRestButNotWhileReloading) {
    FirearmRig rig;
    SceneObject& w = *rig.weapons[0];
    rig.gun().recoilProperties.defRot = {0, 0, 0};
    w.setLocalEulerAngles({20, 0, 0});
    rig.step();
    const float afterOne = w.localEulerAngles().x;
    EXPECT_LT(afterOne, 20.0f);
    EXPECT_NEAR(afterOne, 20.0f * 0.8f, 0.3f) << "one blend step of 10 x 0.02";
    rig.ammo->currentWeaponCurrentAmmo = 3;
    rig.inputs().reloadInput = true;
    rig.step(2);
    ASSERT_EQ(rig.gun().weaponState, WeaponState::Reloading);
    rig.motion(0).DebugTransform = true;  // keep the reload motion's own tilt out of the way
    const Quat held = Quat::euler({30, 0, 0});
    w.setLocalRotation(held);
    rig.motion(0).DebugTransform = false;
    // Called directly with DebugTransform off again, so the Reloading state is what has to stop
    // the easing.
    rig.gun().recoilProperties.returnToRot_Shooter();
    EXPECT_EQ(w.localRotation(), held);
}

TEST(FirearmAim, DefaultsSlowTimeAndNarrowTheViewOverAQuarterSecondAndReleaseRestores) {
    FirearmRig rig;
    Camera* cam = rig.player->findChild("Main Camera")->getComponent<Camera>();
    IronSight& sight = rig.gun().ironSightProperties;
    sight.tweenPosition = {0, -0.1f, 0.3f};
    sight.tweenVignetteScaleTo = 2.0f;
    SceneObject& vignette = rig.screenVignett->object();
    ASSERT_EQ(sight.vignetteImage.get(), &vignette) << "\"ScreenVignett\", found by name";
    const Vec3 rest = rig.weapons[0]->localPosition();
    rig.inputs().ironsightInput = true;
    int frames = 0;
    // Ends on the exact target position, so the count measures the whole tween; 200 stops it if
    // the target is never reached.
    while (frames < 200 && rig.weapons[0]->localPosition() != sight.tweenPosition) {
        rig.frames(1, testsupport::kFrame);
        ++frames;
    }
    rig.frames(2, testsupport::kFrame);
    // canTween is false while the gun is aimed and true again once the release has finished, which
    // the loop further down waits for.
    EXPECT_FALSE(sight.canTween);
    // At full speed 0.25 s would be 15 frames. The tween runs on scaled time, which aiming itself
    // slows to half, so it takes longer.
    EXPECT_NEAR(frames, 25, 3) << "0.25 s of a slowing time scale at 60 fps";
    EXPECT_NEAR(rig.rt.time().scale(), 0.5f, 0.005f);
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 0.5f);
    EXPECT_NEAR(vignette.localScale().x, 2.0f, 0.02f);
    EXPECT_EQ(rig.weapons[0]->localPosition(), sight.tweenPosition);
    rig.frames(30, testsupport::kFrame);  // repeated requests change nothing
    EXPECT_EQ(rig.weapons[0]->localPosition(), sight.tweenPosition);
    rig.inputs().ironsightInput = false;
    for (int i = 0; i < 60 && !sight.canTween; ++i) rig.frames(1, testsupport::kFrame);
    ASSERT_TRUE(sight.canTween);
    // Compared with cachePos and not with rest, because the captured pose can differ a little from
    // the one read above; the next check holds that difference under 0.02.
    EXPECT_EQ(rig.weapons[0]->localPosition(), sight.cachePos) << "exactly back at the cached pose";
    EXPECT_LT((sight.cachePos - rest).length(), 0.02f) << "captured at the first request, at rest";
    EXPECT_NEAR(rig.rt.time().scale(), 1.0f, 0.01f);
    EXPECT_NEAR(cam->fieldOfView, 60.0f, 0.6f);
    EXPECT_NEAR(vignette.localScale().x, 1.0f, 0.02f);
    EXPECT_EQ(sight.cacheFov, 60.0f);
    EXPECT_EQ(sight.cacheTimescale, 1.0f);
}

TEST(FirearmAim, ASwitchForcesAimOffOnTheFirearmInTheHands) {
    FirearmRig rig({{"Pistol", WeaponType::Shooter, {0.2f, -0.2f, 0.4f}, {}},
                    {"Rifle", WeaponType::Shooter, {0.25f, -0.25f, 0.5f}, {}}});
    IronSight& pistol = rig.gun().ironSightProperties;
    rig.inputs().ironsightInput = true;
    rig.frames(40, testsupport::kFrame);
    ASSERT_FALSE(pistol.canTween);
    // Both go off before the next frame, so the ordinary release never gets a frame in which to
    // restore the pose.
    rig.inputs().ironsightInput = false;
    rig.gun().ironSightProperties.useIronsight = false;  // only the switch may undo the aim
    rig.handler->TryEquipNextWeapon();
    rig.frames(40, testsupport::kFrame);
    EXPECT_TRUE(pistol.canTween);
    EXPECT_NEAR(rig.rt.time().scale(), 1.0f, 0.01f);
    EXPECT_TRUE(rig.shooter(1)->ironSightProperties.canTween) << "the parked rifle was never aimed";
}

TEST(FirearmEffects, TheMuzzleFlashIsACopyOnTheWeaponLayerAtTheMuzzleAndPlaysWithEveryShot) {
    // A plain WeaponRig, because the FirearmRig constructor would already have run the gun's first
    // steps before the muzzle could be set up.
    WeaponRig rig({{"Pistol", WeaponType::Shooter, {0.2f, -0.2f, 0.4f}, {}}});
    SceneObject& flashTemplate = rig.rt.createObject("Flash", &rig.rt.levelTemplates());
    auto& effect = flashTemplate.addComponent<ParticleEffect>();
    // Without this the flash could play by itself, and the later isPlaying checks would not show
    // that the shot started it.
    effect.playOnAwake = false;
    // A child in the template, to show that both the layer and the playing reach further down than
    // the root.
    rig.rt.createObject("Sparks", &flashTemplate).addComponent<ParticleEffect>().playOnAwake = false;
    SceneObject& muzzle = rig.rt.createObject("Muzzle", rig.weapons[0].get());
    muzzle.setLocalPosition({0, 0.05f, 0.3f});
    WeaponShooter& gun = *rig.shooter(0);
    gun.muzzleProperties.muzzleFlash = &effect;
    gun.muzzleProperties.muzzleFlashLocation = &muzzle;
    rig.frames(static_cast<int>(2.0 / kStep), kStep);
    ParticleEffect* flash = gun.muzzleProperties.flash.get();
    ASSERT_NE(flash, nullptr);
    const int weaponLayer = rig.rt.layers().number("Weapon");
    EXPECT_EQ(flash->object().parent(), &muzzle);
    EXPECT_EQ(flash->object().localPosition(), Vec3{});
    EXPECT_EQ(flash->object().layer(), weaponLayer);
    ASSERT_EQ(flash->object().children().size(), 1u);
    EXPECT_EQ(flash->object().children()[0]->layer(), weaponLayer);
    EXPECT_FALSE(flash->isPlaying());
    rig.inputs().shootInput = true;
    rig.frames(1, kStep);
    EXPECT_TRUE(flash->isPlaying());
    EXPECT_TRUE(flash->object().children()[0]->getComponent<ParticleEffect>()->isPlaying()) << "with its children";
}

TEST(FirearmEffects, WithoutATemplateOrALocationThereIsNoFlash) {
    // Each pass sets one half of the pair: first the location without a template, then the
    // template without a location.
    for (bool withTemplate : {false, true}) {
        WeaponRig rig({{"Pistol", WeaponType::Shooter, {0.2f, -0.2f, 0.4f}, {}}});
        SceneObject& t = rig.rt.createObject("Flash", &rig.rt.levelTemplates());
        if (withTemplate) rig.shooter(0)->muzzleProperties.muzzleFlash = &t.addComponent<ParticleEffect>();
        else rig.shooter(0)->muzzleProperties.muzzleFlashLocation = rig.weapons[0];
        rig.frames(5, kStep);
        EXPECT_EQ(rig.shooter(0)->muzzleProperties.flash.get(), nullptr) << withTemplate;
    }
}

TEST(FirearmEffects, AVariedShotPlaysOnTheSourceAndThenRepitchesItBetweenTheTwoBounds) {
    FirearmRig rig;
    WeaponSounds& sounds = rig.gun().weaponSoundProperties;
    ASSERT_NE(sounds.source.get(), nullptr);
    sounds.fireSound = testsupport::makeClip("Bang");
    rig.managers().getComponent<PowerupsManager>()->_InfiniteAmmo.isActive = true;  // forty shots
    const float before = sounds.source->pitch;
    float low = 10, high = -10;
    for (int i = 0; i < 40; ++i) {
        // Puts the timer past the 0.1 s interval, so each direct call fires without any ticks in
        // between.
        rig.gun().shooterProperties._timer = 1.0f;
        rig.gun().Shoot();
        low = std::min(low, sounds.source->pitch);
        high = std::max(high, sounds.source->pitch);
    }
    EXPECT_EQ(rig.audio().countOf(AudioEvent::Kind::OneShot, "Bang"), 40);
    EXPECT_GE(low, 0.2f);
    EXPECT_LE(high, 1.2f);
    // Staying in bounds would also hold for a fixed pitch; these two need the forty values to
    // spread towards both ends.
    EXPECT_LT(low, 0.5f);
    EXPECT_GT(high, 0.9f);
    EXPECT_NE(sounds.source->pitch, before);
    sounds.PlayAudio(rig.rt.world(), sounds.fireSound, false, {1, 2, 3});  // no variation: at the point
    EXPECT_EQ(rig.audio().countOf(AudioEvent::Kind::AtPoint, "Bang"), 1);
}
