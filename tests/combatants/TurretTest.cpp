// The turret: creation, the idle sweep and the scan, both states of firing, bullets and their
// damage, being hurt and dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "combatants/Turret.h"
#include "platform/Stats.h"
#include "support/TurretRig.h"

namespace {

using namespace platform;
using Corvane::Turret;
using testsupport::TurretRig;

// A turret at the origin's side of the floor, gun at (0, 1.5, 0) facing +z.
constexpr Vec3 kTurretAt{0, 0.5f, 0};

// Counts plays of the shot clip. A bullet that meets nothing makes no sound, so for a bullet
// turret this counts shots that hit something, not shots fired.
int fireSounds(TurretRig& rig) { return rig.plays("Turret Shot"); }

TEST(TurretCreation, TagsTheRootMakesStoppedEffectsAndAnAudioSource) {
    TurretRig rig;
    Turret& t = rig.addTurret(kTurretAt);
    EXPECT_EQ(t.object().tag(), "Turret");
    auto& p = t._shooterProperties;
    ASSERT_TRUE(p.source);
    // The source must sit on the root and not on the gun, because death deactivates the gun.
    EXPECT_EQ(&p.source->object(), &t.object());
    ASSERT_TRUE(p.raycastMuzzleToUse);
    EXPECT_EQ(p.raycastMuzzleToUse->object().parent(), p.MuzzleFlashLocation.get());
    EXPECT_TRUE(p.raycastMuzzleToUse->isStopped());
    EXPECT_TRUE(p.projectileMuzzleToUse.empty());
    // The death explosion sits where the gun is but hangs under the root, so hiding the gun
    // keeps it.
    ASSERT_TRUE(t._turretHealth.deathFx);
    SceneObject& fx = t._turretHealth.deathFx->object();
    EXPECT_EQ(fx.parent(), &t.object());
    EXPECT_EQ(fx.position(), t.TurretGun->position());
    EXPECT_TRUE(t._turretHealth.deathFx->isStopped());
}

TEST(TurretCreation, RocketModeMakesOneFlashPerLaunchPoint) {
    TurretRig rig;
    std::vector<SceneObject*> points;
    // The callback fills points through the captured reference, so they are ready once addTurret
    // returns and can be paired with the flashes by index.
    Turret& t = rig.addTurret(kTurretAt, [&](Turret& t) { points = rig.rocketMode(t, 3); });
    auto& flashes = t._shooterProperties.projectileMuzzleToUse;
    ASSERT_EQ(flashes.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(flashes[k]->object().parent(), points[k]);
        // A zero local offset puts each flash exactly on its launch point, wherever that point
        // sits on the turret.
        EXPECT_EQ(flashes[k]->object().localPosition(), Vec3::zero());
    }
    // The two modes exclude each other: a rocket turret has no bullet flash, just as a bullet
    // turret has an empty projectile list.
    EXPECT_FALSE(t._shooterProperties.raycastMuzzleToUse);
}

TEST(TurretFireRate, TheTimerMustExceedTheIntervalStrictly) {
    // With 32-bit sums of 0.02 the timer reads 0.19999997 after ten steps: rate 5 fires on the
    // 11th; rate 1 needs the timer past 1.0.
    struct Case {
        float fireRate;
        int firstShotStep;
    };
    // The interval is one second divided by the rate. Rate 50 gives 0.02 s: the first step only
    // equals it, so the shot comes on the second. Rate 10 gives 0.1 s, which five steps do not
    // exceed, so the sixth fires.
    for (Case c : {Case{5.0f, 11}, Case{10.0f, 6}, Case{1.0f, 51}, Case{50.0f, 2}}) {
        Corvane::TurretShooterProperties p;
        p.fireRate = c.fireRate;
        int step = 0;
        while (!p.fireRateElapsed(0.02f) && step < 1000) ++step;
        // The loop counts only the calls that returned false, so the firing call is one later. The
        // cap of 1000 ends the loop if the timer never fires, and the comparison then fails.
        EXPECT_EQ(step + 1, c.firstShotStep) << "fireRate " << c.fireRate;
        // The timer restarts from zero and drops the excess over the interval, so later shots keep
        // the same spacing as the first.
        EXPECT_EQ(p._fireRateTimer, 0.0f);
    }
}

TEST(TurretFireRate, AnEngagedBulletTurretFiresEveryEleventhStep) {
    TurretRig rig;
    auto& target = rig.addCombatant({0, 1, 5});
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.followSpeed = 0; });
    // Setting cachedTarget directly engages the turret without waiting for a scan or a hit. With
    // followSpeed 0 the gun stays on +z, where this target already stands.
    t.cachedTarget = &target.object();
    std::vector<int> shotSteps;
    int last = 0;
    for (int step = 1; step <= 44; ++step) {
        rig.steps(1);
        // A changed sound count marks this step as a firing step. It works because each bullet
        // here hits the target.
        if (fireSounds(rig) != last) shotSteps.push_back(step);
        last = fireSounds(rig);
    }
    EXPECT_EQ(shotSteps, (std::vector<int>{11, 22, 33, 44}));
}

TEST(TurretBullets, DamageIsDrawnFromMinUpToButNotIncludingMax) {
    TurretRig rig;
    auto& target = rig.addCombatant({0, 1, 5});
    // Large enough to outlast the run: 300 shots of at most 9 take 2700.
    target.Health.Health = 100000;
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) {
        t.followSpeed = 0;
        t._shooterProperties.fireRate = 1000;  // a shot every step
    });
    t.cachedTarget = &target.object();
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int before = target.Health.Health;
        rig.steps(1);
        // Steps without damage are skipped, otherwise a zero would become the smallest value seen.
        if (before != target.Health.Health) seen.insert(before - target.Health.Health);
        // The 300 steps last 6 s, twice the 3 s after which a lingering turret forgets its target,
        // so the timer is held back on each pass.
        t._timer = 0;  // keep lingering
    }
    ASSERT_FALSE(seen.empty());
    // Seven whole values from 3 to 9 are possible, so 300 draws make it very unlikely that either
    // end is missed.
    EXPECT_EQ(*seen.begin(), 3);
    EXPECT_EQ(*seen.rbegin(), 9);
}

TEST(TurretBullets, AGunNotYetTurnedHurtsWhateverItsForwardRayHits) {
    // The target is behind the gun; what stands in front takes the bullets.
    enum class Victim { Player, Zombie, Combatant };
    for (Victim v : {Victim::Player, Victim::Zombie, Victim::Combatant}) {
        // The flag is true only for the case that uses the rig's player and controller.
        TurretRig rig(v == Victim::Player);
        auto& behind = rig.addCombatant({0, 1, -6});
        // Each victim type keeps its health in a different field. The lambdas read it through
        // references, so every call gives the current value.
        std::function<int()> health;
        if (v == Victim::Player) {
            rig.player->setPosition({0, 0.05f, 4});
            health = [&] { return rig.controller->Health.currentHealth; };
        } else if (v == Victim::Zombie) {
            auto& z = rig.addZombie({0, 1, 4});
            health = [&z] { return z.ZombieHealthStats.CurrentHealth; };
        } else {
            auto& c = rig.addCombatant({0, 1, 4});
            health = [&c] { return c.Health.Health; };
        }
        Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.followSpeed = 0; });
        t.cachedTarget = &behind.object();
        // One step before the reading and ten after it make 11, the step of the first shot at the
        // default rate. Exactly one bullet falls between the two readings, hence the limit of 9 on
        // the loss.
        rig.steps(1);
        const int before = health();
        rig.steps(10);
        EXPECT_LT(health(), before) << static_cast<int>(v);
        EXPECT_GE(health(), before - 9) << static_cast<int>(v);
        // The engaged target loses nothing: damage follows the gun's forward ray, not the target
        // reference.
        EXPECT_EQ(behind.Health.Health, 100) << static_cast<int>(v);
    }
}

TEST(TurretBullets, AShotThatHitsNothingShowsAndSoundsNothing) {
    TurretRig rig;
    auto& behind = rig.addCombatant({0, 1, -6});
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.followSpeed = 0; });
    t.cachedTarget = &behind.object();
    // Eleven steps bring the first shot due, so the silence below comes from a miss and not from a
    // turret that has yet to fire.
    rig.steps(11);
    EXPECT_EQ(fireSounds(rig), 0);
    EXPECT_FALSE(t._shooterProperties.raycastMuzzleToUse->isPlaying());
    // The same gun facing the target: flash and sound.
    t.TurretGun->setRotation(Quat::euler(0, 180, 0));
    rig.steps(11);
    EXPECT_EQ(fireSounds(rig), 1);
    EXPECT_TRUE(t._shooterProperties.raycastMuzzleToUse->isPlaying());
    EXPECT_LT(behind.Health.Health, 100);
}

TEST(TurretBullets, TurretBulletsNeverHurtTurrets) {
    TurretRig rig;
    auto& behind = rig.addCombatant({0, 1, -6});
    // The root is at y 1.5, the height of the shooter's gun, so the level forward ray meets this
    // turret's body.
    Turret& other = rig.addTurret({0, 1.5f, 4}, [](Turret& t) { t.rotationSpeed = 0; });
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.followSpeed = 0; });
    t.cachedTarget = &behind.object();
    rig.steps(22);
    EXPECT_EQ(fireSounds(rig), 2);  // it did hit the other turret
    EXPECT_EQ(other._turretHealth.Health, 100);
}

TEST(TurretBullets, EveryImpactEntryOfTheHitTagShowsItsEffectAndSound) {
    TurretRig rig;
    auto& target = rig.addCombatant({0, 1, 4});
    auto& sparks = rig.effectTemplate("Sparks");
    auto& blood = rig.effectTemplate("Blood");
    // The clones inherit this flag and start playing when they are created, which the isPlaying
    // check below relies on.
    sparks.playOnAwake = blood.playOnAwake = true;
    Turret& t = rig.addTurret(kTurretAt, [&](Turret& t) {
        t.followSpeed = 0;
        auto& hits = t._shooterProperties.bulletHit;
        // Two entries match the target's tag and share one clip name, so a single bullet must give
        // two "Flesh" sounds. The "Untagged" entry between them must be passed over without ending
        // the search.
        hits.push_back({"ShooterAI", &blood, testsupport::makeClip("Flesh")});
        hits.push_back({"Untagged", &sparks, testsupport::makeClip("Ping")});
        hits.push_back({"ShooterAI", &sparks, testsupport::makeClip("Flesh")});
    });
    t.cachedTarget = &target.object();
    rig.steps(11);
    std::vector<std::string> effects;
    for (SceneObject* c : target.object().children()) effects.push_back(c->name());
    // Sorting keeps the comparison independent of the order in which the clones were attached.
    std::sort(effects.begin(), effects.end());
    EXPECT_EQ(effects, (std::vector<std::string>{"Blood(Clone)", "Sparks(Clone)"}));
    for (SceneObject* c : target.object().children()) {
        EXPECT_TRUE(c->getComponent<ParticleEffect>()->isPlaying());
        // Facing along the normal of the hit face (the combatant's -z side).
        EXPECT_LT(angle(c->forward(), Vec3{0, 0, -1}), 1.0f);
    }
    EXPECT_EQ(rig.audio().countOf(AudioEvent::Kind::AtPoint, "Flesh"), 2);
    EXPECT_EQ(rig.audio().countOf(AudioEvent::Kind::AtPoint, "Ping"), 0);
    // Like a firearm's impacts, they go a second later.
    t._shooterProperties.fireRate = 0.01f;  // no more shots
    // 51 steps are 1.02 s, just past the effects' lifetime of one second.
    rig.steps(51);
    EXPECT_TRUE(target.object().children().empty());
}

TEST(TurretSweep, IdleYawGrowsByRotationSpeedEveryStep) {
    TurretRig rig;
    Turret& t = rig.addTurret(kTurretAt);
    // The starting pitch of 10 shows that the sweep changes yaw alone.
    t.TurretGun->setLocalEulerAngles({10, 0, 0});
    for (int step = 1; step <= 30; ++step) {
        rig.steps(1);
        const Vec3 e = t.TurretGun->localEulerAngles();
        // The expected yaw wraps at a full turn: step 24 gives 360, which becomes 0, and step 30
        // gives 450, which becomes 90.
        EXPECT_NEAR(e.y, std::fmod(15.0f * static_cast<float>(step), 360.0f), 0.01f) << step;
        EXPECT_NEAR(e.x, 10.0f, 0.01f);
    }
    // 750 degrees a second at 50 steps a second: two turns and 30 degrees.
    TurretRig rig2;
    Turret& t2 = rig2.addTurret(kTurretAt);
    rig2.steps(50);
    EXPECT_NEAR(t2.TurretGun->localEulerAngles().y, 30.0f, 0.05f);
}

TEST(TurretScan, ATargetIsFoundOnlyByAScanWhileTheConeCoversIt) {
    TurretRig rig;
    auto& target = rig.addCombatant({5, 1.5f, 0});  // 90 degrees to the right of the gun
    // An angle of 20 allows 10 degrees to each side. The sweep moves 15 degrees a step, so
    // headings 75 and 105 both miss the target at 90; only one step in 24 covers it, and a scan
    // has to fall on that step.
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t._turretAI.Angle = 20.0f; });
    bool found = false;
    for (int step = 1; step <= 200 && !found; ++step) {
        rig.steps(1);
        if (t.Target) {
            found = true;
            const Vec3 gun = t.TurretGun->position();
            EXPECT_LT(angle(t.TurretGun->forward(), target.object().position() - gun), 10.0f) << step;
            EXPECT_EQ(t.cachedTarget, t.Target);
        }
    }
    EXPECT_TRUE(found);
}

TEST(TurretScan, NoScanNoTargetHoweverOftenTheSweepPassesOver) {
    TurretRig rig;
    rig.addCombatant({5, 1.5f, 0});
    // The run lasts 200 steps, or 4 s, far short of the 100 s before a scan is due.
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t._turretAI.SearchIterationTime = 100.0f; });
    rig.steps(200);
    EXPECT_FALSE(t.Target);
}

TEST(TurretScan, OutOfRangeOrHiddenTargetsAreNotFoundAndTheLastQualifyingWins) {
    struct Case {
        const char* what;
        Vec3 near, far;
        bool wall;
        int expected;  // 0 none, 1 near, 2 far
    };
    for (Case c : {Case{"both in view: the later collider wins", {0, 1.5f, 3}, {1, 1.5f, 6}, false, 2},
                   Case{"the later one out of range", {0, 1.5f, 3}, {0, 1.5f, 12}, false, 1},
                   Case{"a wall on the obstacle mask hides both", {0, 1.5f, 3}, {1, 1.5f, 6}, true, 0}}) {
        TurretRig rig;
        if (c.wall) {
            rig.rt.beginBatch();
            SceneObject& wall = rig.rt.createObject("Wall");
            wall.setLayer(1);
            wall.setPosition({0, 1.5f, 1.5f});
            // The wall reaches 3 units to each side. The line from the gun to the far target at
            // (1, 1.5, 6) crosses it at x 0.25, so both lines of sight are blocked.
            wall.addComponent<BoxCollider>().size = {6, 3, 0.2f};
            rig.rt.endBatch();
        }
        auto& near = rig.addCombatant(c.near);
        // Creation order matters: the far combatant must come second to be the later collider that
        // wins when both qualify.
        auto& far = rig.addCombatant(c.far);
        Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.rotationSpeed = 0; });
        // Scanning directly, without a step, leaves the result independent of the search interval
        // and of the sweep.
        t._turretAI.SearchVisibleTarget();
        SceneObject* want = c.expected == 0 ? nullptr : c.expected == 1 ? &near.object() : &far.object();
        EXPECT_EQ(t.Target.get(), want) << c.what;
    }
}

TEST(TurretScan, TheConeIsHalfTheAngleToEachSide) {
    // Angle 30: 15 degrees to each side of the gun's forward direction.
    struct Case {
        float degreesOff;
        bool found;
    };
    for (Case c :
         {Case{0, true}, Case{10, true}, Case{-14, true}, Case{16, false}, Case{-20, false}, Case{90, false}}) {
        TurretRig rig;
        const float a = c.degreesOff * kDeg2Rad;
        // The target lies on a circle of radius 4 at gun height, so only its bearing varies.
        // Forward is +z, so sine goes to x: 0 degrees gives (0, 1.5, 4) and 90 gives (4, 1.5, 0).
        auto& target = rig.addCombatant({4 * std::sin(a), 1.5f, 4 * std::cos(a)});
        Turret& t = rig.addTurret(kTurretAt, [](Turret& t) {
            t.rotationSpeed = 0;
            t._turretAI.Angle = 30;
        });
        t._turretAI.SearchVisibleTarget();
        EXPECT_EQ(t.Target.get() == &target.object(), c.found) << c.degreesOff;
    }
}

TEST(TurretScan, DirFromAngleIsAHorizontalUnitVectorRelativeToTheGunsYawUnlessGlobal) {
    TurretRig rig;
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.rotationSpeed = 0; });
    // With the gun yawed to +x, a relative 0 must give +x and a relative 90 must give -z, while
    // the global cases ignore the yaw.
    t.TurretGun->setRotation(Quat::euler(0, 90, 0));
    struct Case {
        float degrees;
        bool global;
        Vec3 expected;
    };
    for (Case c : {Case{0, true, {0, 0, 1}}, Case{90, true, {1, 0, 0}}, Case{-90, true, {-1, 0, 0}},
                   Case{0, false, {1, 0, 0}}, Case{90, false, {0, 0, -1}}}) {
        const Vec3 d = t._turretAI.DirFromAngle(c.degrees, c.global);
        EXPECT_NEAR(d.x, c.expected.x, 1e-4f) << c.degrees << " " << c.global;
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
        EXPECT_NEAR(d.z, c.expected.z, 1e-4f) << c.degrees << " " << c.global;
    }
}

TEST(TurretLinger, AnIdleTurretTurnsOnItsAttackerFiresForAboutThreeSecondsThenForgets) {
    TurretRig rig;
    auto& attacker = rig.addCombatant({0, 1.5f, -40});  // behind, far outside the cone and range
    Turret& t = rig.addTurret(kTurretAt);
    // Five steps of sweep leave the gun at 75 degrees. Turning on to 180 at 2 degrees a step takes
    // about 53 steps, which leaves time to fire before the target is forgotten.
    rig.steps(5);
    t.takeHitDamage(1, &attacker.object());
    EXPECT_EQ(t.cachedTarget.get(), &attacker.object());
    int steps = 0;
    while (t.cachedTarget && steps < 400) {
        rig.steps(1);
        ++steps;
    }
    // Lingering: _timer grows by a step until it reaches 3 s, then the target is forgotten.
    EXPECT_GE(steps, 150);
    // 3 s at 0.02 s a step is 150 steps; the small margin allows for rounding in the summed timer.
    EXPECT_LE(steps, 152);
    EXPECT_LT(attacker.Health.Health, 100);  // it turned (2 degrees a step) and hit
    EXPECT_LT(angle(t.TurretGun->forward(), Vec3{0, 0, -1}), 1.0f);
    // Idle again: the sweep resumes.
    const float yaw = t.TurretGun->localEulerAngles().y;
    rig.steps(1);
    // Adding 360 before the remainder keeps the difference positive if the yaw wraps: from 350 to
    // 5 still reads as 15.
    EXPECT_NEAR(std::fmod(t.TurretGun->localEulerAngles().y - yaw + 360.0f, 360.0f), 15.0f, 0.05f);
}

TEST(TurretLinger, AnEngagingTurretKeepsItsScanTarget) {
    TurretRig rig;
    auto& seen = rig.addCombatant({0, 1.5f, 5});
    auto& attacker = rig.addCombatant({0, 1.5f, -40});
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t.rotationSpeed = 0; });
    rig.steps(13);  // the first scan at 0.25 s
    ASSERT_EQ(t.Target.get(), &seen.object());
    t.takeHitDamage(1, &attacker.object());
    // The hit replaces cachedTarget but leaves Target alone. While Target is set it decides whom
    // the gun fires at, as the health checks below show.
    EXPECT_EQ(t.cachedTarget.get(), &attacker.object());
    rig.steps(30);
    EXPECT_EQ(t.Target.get(), &seen.object());
    EXPECT_LT(seen.Health.Health, 100);
    EXPECT_EQ(attacker.Health.Health, 100);
}

TEST(TurretDeath, FromFiveToMinusTwentyKillsOnceEvenWhenHitAgainInTheSameFrame) {
    TurretRig rig;
    auto& attacker = rig.addCombatant({0, 1.5f, -40});
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t._turretHealth.Health = 5; });
    int destroyedCalls = 0;
    t.OnTurretDestroy.addListener([&] { ++destroyedCalls; });
    // These references read as null once their object is destroyed, so they can be tested after
    // the death. The root survives, so a plain reference is enough for it.
    Ref<Turret> turret = &t;
    Ref<SceneObject> gun = t.TurretGun;
    Ref<ParticleEffect> deathFx = t._turretHealth.deathFx;
    SceneObject& root = t.object();
    rig.steps(1);

    t.takeHitDamage(25, &attacker.object());
    // Health is not clamped at zero: 5 minus 25 stays at -20.
    EXPECT_EQ(t._turretHealth.Health, -20);
    // The component exists until the next step, so this second hit still reaches it. It must
    // change nothing: health stays at -20 instead of -45, and the event, sound and counter are not
    // repeated.
    t.takeHitDamage(25, &attacker.object());  // before the frame ends
    EXPECT_EQ(t._turretHealth.Health, -20);
    EXPECT_EQ(destroyedCalls, 1);
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_TRUE(deathFx->isPlaying());
    EXPECT_EQ(rig.plays("Turret Death"), 1);
    EXPECT_EQ(rig.rt.service<Stats>().get(Turret::kDestroyedCounter), 1.0);

    rig.steps(1);
    EXPECT_FALSE(turret);
    // The collider goes with the component, while the root remains to carry the explosion.
    EXPECT_EQ(root.getComponent<Collider>(), nullptr);
    EXPECT_TRUE(deathFx);  // under the root, which stays
    rig.steps(100);
    EXPECT_EQ(destroyedCalls, 1);
    EXPECT_EQ(rig.plays("Turret Death"), 1);
}

TEST(TurretDeath, AKillAsksTheDialogueManagerForAKillsLine) {
    TurretRig rig(true);
    rig.dialogues->killsDialogueFrequency = 1.0f;
    // With a single clip in the list, the line that plays can only be this one.
    rig.dialogues->KillsDialoguesList = {testsupport::makeClip("Got One", 0.5f)};
    auto& attacker = rig.addCombatant({0, 1.5f, -40});
    Turret& t = rig.addTurret(kTurretAt, [](Turret& t) { t._turretHealth.Health = 10; });
    // 9 of 10 points leaves the turret alive, so no line is due. The next point brings health to
    // exactly 0, which already counts as a kill.
    t.takeHitDamage(9, &attacker.object());
    EXPECT_EQ(rig.plays("Got One"), 0);
    t.takeHitDamage(1, &attacker.object());
    EXPECT_EQ(rig.plays("Got One"), 1);
}

}  // namespace
