// The homing rocket and the rocket turret's salvo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combatants/TurretProjectile.h"
#include "platform/StaticGeometry.h"
#include "platform/Stats.h"
#include "platform/physics/GeometryStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TurretRig.h"

namespace {

using namespace platform;
using Corvane::ProjectilesPooler;
using Corvane::Turret;
using Corvane::TurretProjectile;
using testsupport::makeClip;
using testsupport::TurretRig;

// The same height as the combatants and the zombie placed below, so a rocket facing +z flies level
// towards those ahead of it.
constexpr Vec3 kLaunchAt{0, 1.5f, 0};

// One rig with a rocket pool and an explosion template. Both pointers refer to things made by the
// rig, so they are of use only while it lives. Launching takes a rocket from the pool's queue and
// an explosion puts it back, so the tests read the queue length to see that a rocket returned
// exactly once.
struct RocketScene {
    TurretRig rig;
    ProjectilesPooler* pool = nullptr;
    ParticleEffect* boom = nullptr;

    explicit RocketScene(int poolSize = 3) {
        pool = &rig.addRocketPool(poolSize);
        boom = &rig.effectTemplate("Rocket Explosion");
    }
    int idle() const { return static_cast<int>(pool->queueNamed("Rocket")->queue.size()); }
    // A rocket taken from the pool at kLaunchAt facing +z, launched with force 20 and 3 degrees a
    // frame of homing.
    TurretProjectile& launch(SceneObject* target, int damage = 100, AudioClipRef sound = makeClip("Blast"),
                             Vec3 facing = Vec3::forward()) {
        SceneObject* o = pool->SpawnFromPool("Rocket", kLaunchAt, Quat::lookRotation(facing));
        EXPECT_NE(o, nullptr);
        auto* r = o->getComponent<TurretProjectile>();
        r->InitializeProjectile(20.0f, 3.0f, boom, std::move(sound), damage, target);
        return *r;
    }
    // A level wall (box geometry with a stand-in object) whose near face is at z.
    void wallAt(float z) {
        StaticGeometry g;
        // The box is 0.4 deep and its centre lies 0.2 behind z, so for z = 4 it reaches from 4.0
        // to 4.4.
        g.addBox({0, 1.5f, z + 0.2f}, {3, 1.5f, 0.2f}, Quat::identity());
        SceneObject& o = rig.rt.createObject("Wall");
        auto& standIn = o.addComponent<GeometryStandIn>();
        standIn.piece = 0;
        rig.rt.service<PhysicsWorld>().addStaticGeometry(g, {&standIn});
    }
    double exploded() const { return rig.rt.service<Stats>().get(TurretProjectile::kExplodedCounter); }
};

TEST(TurretProjectile, LaunchMakesTheColliderATriggerAndAStoppedExplosionUnderTheRocket) {
    RocketScene s;
    auto& r = s.launch(nullptr, 40);
    EXPECT_TRUE(r._col->isTrigger);
    EXPECT_TRUE(r._rbody);
    ASSERT_TRUE(r.explodefx);
    // As a child, the effect travels with the rocket until Explode detaches it.
    EXPECT_EQ(r.explodefx->object().parent(), &r.object());
    EXPECT_FALSE(r.explodefx->isPlaying());
    EXPECT_EQ(r.Damage, 40);
    EXPECT_EQ(r.force, 20.0f);
    EXPECT_EQ(r.rotateAmount, 3.0f);
}

TEST(TurretProjectile, Flights) {
    enum class Scene { Wall, Combatant, Nothing, FastSideways, SlowSideways };
    struct Row {
        const char* what;
        Scene scene;
        float explodesBy;     // seconds after launch (0: not within 12 s)
        float notBefore;      // and not before
        int combatantDamage;  // taken by the combatant (when there is one)
    } rows[] = {
        {"a wall: explodes there, hurts nobody", Scene::Wall, 1.5f, 0.0f, 0},
        {"a combatant: exactly Damage, once", Scene::Combatant, 1.5f, 0.0f, 35},
        {"no target, no obstacle: the fuse", Scene::Nothing, 10.05f, 9.95f, 0},
        {"a target moving sideways too fast: missed", Scene::FastSideways, 10.05f, 9.95f, 0},
        {"a target moving sideways slowly: followed and hit", Scene::SlowSideways, 2.5f, 0.0f, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RocketScene s;
        Corvane::ShooterAIStateManager* combatant = nullptr;
        if (row.scene == Scene::Wall) {
            s.wallAt(4.0f);
            combatant = &s.rig.addCombatant({0, 1.5f, 8});  // behind the wall
        } else if (row.scene != Scene::Nothing) {
            combatant = &s.rig.addCombatant({0, 1.5f, 6});
        }
        // In the wall scene the combatant stands behind the wall only to show that it isn't hurt;
        // the rocket gets no target there.
        SceneObject* target = combatant && row.scene != Scene::Wall ? &combatant->object() : nullptr;
        auto& r = s.launch(target, 35);
        float exploded = 0.0f;
        // 600 steps of 0.02 s are 12 s, longer than the fuse of about 10 s. exploded stays 0 if
        // the rocket doesn't go off, and then the check against notBefore fails even where that is
        // 0.
        for (int step = 1; step <= 600 && exploded == 0.0f; ++step) {
            // Seen from 6 units away, the first step of 0.5 already shifts the target by about 4.8
            // degrees, more than the 3 degrees that homing can turn in a frame. A step of 0.01
            // shifts it by about 0.1 degrees.
            if (row.scene == Scene::FastSideways) combatant->object().translate({0.5f, 0, 0});
            if (row.scene == Scene::SlowSideways) combatant->object().translate({0.01f, 0, 0});
            s.rig.steps(1);
            // An exploded rocket goes back to the pool and is deactivated, which marks the moment.
            if (!r.object().activeSelf()) exploded = static_cast<float>(step) * 0.02f;
        }
        EXPECT_GT(exploded, row.notBefore);
        EXPECT_LE(exploded, row.explodesBy);
        EXPECT_EQ(r.explosions(), 1);
        if (combatant) {
            EXPECT_EQ(100 - combatant->Health.Health, row.combatantDamage);
        }
        if (row.scene == Scene::Wall) {
            // The near face is at 4.0; the tolerance allows 3.2 to 4.4, well short of the
            // combatant at 8.
            EXPECT_NEAR(r.object().position().z, 3.8f, 0.6f);
        }
        EXPECT_EQ(s.idle(), 3);
    }
}

TEST(TurretProjectile, HomingTurnsAtMostRotateAmountEachFrame) {
    RocketScene s;
    auto& side = s.rig.addCombatant({8, 1.5f, 0});  // 90 degrees to the right
    auto& r = s.launch(&side.object());
    for (int frame = 1; frame <= 5; ++frame) {
        s.rig.steps(1);
        // Expects 3, 6, 9, 12 and 15 degrees: the target stays far more than 3 degrees off, so the
        // limit applies on each frame. The angle has no sign, hence the check of x for the
        // direction of the turn.
        EXPECT_NEAR(angle(r.object().forward(), Vec3::forward()), 3.0f * static_cast<float>(frame), 0.05f) << frame;
        EXPECT_GT(r.object().forward().x, 0.0f);
    }
}

TEST(TurretProjectile, AnExplosionDetachesItsEffectSoundsAtTheRocketAndGoesBackAsRocket) {
    RocketScene s;
    auto& r = s.launch(nullptr, 10, makeClip("Blast"));
    s.rig.steps(5);
    // Taken before Explode, because the rocket then goes back to the pool. The reference also
    // turns false once the effect is destroyed, which the last checks use.
    Ref<ParticleEffect> fx = r.explodefx;
    const Vec3 at = r.object().position();
    r.Explode();
    EXPECT_EQ(fx->object().parent(), nullptr);
    EXPECT_TRUE(fx->isPlaying());
    ASSERT_EQ(s.rig.audio().countOf(AudioEvent::Kind::AtPoint, "Blast"), 1);
    EXPECT_EQ(s.rig.audio().events().back().position, at);
    EXPECT_FALSE(r.object().activeSelf());
    EXPECT_EQ(s.idle(), 3);
    EXPECT_EQ(s.exploded(), 1.0);
    s.rig.steps(145);  // 2.9 s
    EXPECT_TRUE(fx);
    // 145 + 10 steps are 3.1 s, so the effect must disappear between 2.9 and 3.1 s after the
    // explosion.
    s.rig.steps(10);
    EXPECT_FALSE(fx);
}

TEST(TurretProjectile, AContactAndABulletInOneStepExplodeOnceAndQueueOnce) {
    RocketScene s(2);
    auto& first = s.launch(nullptr);
    EXPECT_EQ(s.idle(), 1);
    auto& wallObject = s.rig.rt.createObject("Crate");
    auto& crateCollider = wallObject.addComponent<BoxCollider>();
    // Three causes of an explosion reach the same rocket with no step between them; only the first
    // may count.
    first.onTriggerEnter(crateCollider);
    first.shotOutOfTheAir();
    first.Explode();
    EXPECT_EQ(first.explosions(), 1);
    // 2, not 3 or 4: a rocket queued twice would later be lent out to two launches at once.
    EXPECT_EQ(s.idle(), 2);
    EXPECT_EQ(s.exploded(), 1.0);
    // The two rockets lent out next are two different objects.
    auto& a = s.launch(nullptr);
    auto& b = s.launch(nullptr);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(s.idle(), 0);
}

TEST(TurretProjectile, AReusedRocketKeepsItsLastTargetAndAPooledSoundWhenLaunchedWithout) {
    // With a pool of one, each launch returns the same object, so what an earlier flight left in
    // its fields is visible.
    RocketScene s(1);
    auto& c = s.rig.addCombatant({0, 1.5f, -30});  // behind: no contact soon
    auto& r = s.launch(&c.object(), 10, nullptr);
    EXPECT_EQ(r.Target.get(), &c.object());
    EXPECT_EQ(r.explosionSFX, nullptr);
    r.explosionSFX = makeClip("Own Bang");  // the designer's sound on the pooled object
    r.Explode();
    auto& again = s.launch(nullptr, 10, nullptr);
    EXPECT_EQ(&again, &r);
    // The launch passed no target and no sound, so both fields keep what they held. The third
    // launch shows that a given sound replaces the stored one.
    EXPECT_EQ(again.Target.get(), &c.object());
    again.Explode();
    EXPECT_EQ(s.rig.audio().countOf(AudioEvent::Kind::AtPoint, "Own Bang"), 2);
    auto& third = s.launch(nullptr, 10, makeClip("Given"));
    third.Explode();
    EXPECT_EQ(s.rig.audio().countOf(AudioEvent::Kind::AtPoint, "Given"), 1);
}

TEST(TurretProjectile, AContactHurtsOnlyThePlayerZombiesAndCombatantsByTag) {
    // The player row is the scene's own player; the others are bodies placed in the flight path.
    RocketScene s;
    auto& zombie = s.rig.addZombie({0, 1.5f, 6});
    auto& r = s.launch(nullptr, 30);
    for (int i = 0; i < 120 && r.object().activeSelf(); ++i) s.rig.steps(1);
    EXPECT_EQ(zombie.ZombieHealthStats.CurrentHealth, zombie.ZombieHealthStats.Health - 30);

    RocketScene p;
    auto& turret = p.rig.addTurret({0, 1.0f, 6}, [](Turret& t) { t.rotationSpeed = 0; });
    auto& r2 = p.launch(nullptr, 30);
    // The limit of 120 steps is 2.4 s, far below the fuse, so a rocket that is inactive afterwards
    // must have hit something.
    for (int i = 0; i < 120 && r2.object().activeSelf(); ++i) p.rig.steps(1);
    EXPECT_FALSE(r2.object().activeSelf());
    EXPECT_EQ(turret._turretHealth.Health, 100);  // a turret is no rocket target
}

TEST(TurretSalvo, ThreeLaunchPointsFireThreeRocketsEachWithItsFlash) {
    RocketScene s(3);
    auto& target = s.rig.addCombatant({0, 1.5f, 20});
    Turret& t = s.rig.addTurret({0, 0.5f, -3}, [&](Turret& t) {
        t.followSpeed = 0;
        s.rig.rocketMode(t, 3);
        t._shooterProperties.explodeFX = s.boom;
        t._shooterProperties.projectileDamage = 7;
    });
    t.cachedTarget = &target.object();
    s.rig.steps(10);
    EXPECT_EQ(s.idle(), 3);
    for (auto& f : t._shooterProperties.projectileMuzzleToUse) EXPECT_FALSE(f->isPlaying());
    s.rig.steps(1);  // the 11th step: a salvo
    EXPECT_EQ(s.idle(), 0);
    EXPECT_EQ(s.rig.plays("Turret Shot"), 1);
    for (auto& f : t._shooterProperties.projectileMuzzleToUse) EXPECT_TRUE(f->isPlaying());
    std::vector<TurretProjectile*> rockets;
    // Idle rockets are also children of the pool object, so the active flag picks out the ones
    // just fired.
    for (SceneObject* o : s.pool->object().children())
        if (o->activeSelf()) rockets.push_back(o->getComponent<TurretProjectile>());
    ASSERT_EQ(rockets.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(rockets[k]->Target.get(), &target.object());
        EXPECT_EQ(rockets[k]->Damage, 7);
        EXPECT_EQ(rockets[k]->force, t._shooterProperties.ForwardForce);
    }
}

TEST(TurretSalvo, APoolThatRunsDrySkipsTheRestOfTheSalvo) {
    // Two rockets for three launch points: the first two fire with their flashes, and the third
    // finds the queue empty, so its flash stays off and the log says so.
    RocketScene s(2);
    auto& target = s.rig.addCombatant({0, 1.5f, 30});
    Turret& t = s.rig.addTurret({0, 0.5f, -3}, [&](Turret& t) {
        t.followSpeed = 0;
        s.rig.rocketMode(t, 3);
    });
    t.cachedTarget = &target.object();
    s.rig.steps(11);
    EXPECT_EQ(s.idle(), 0);
    const auto& flashes = t._shooterProperties.projectileMuzzleToUse;
    EXPECT_TRUE(flashes[0]->isPlaying());
    EXPECT_TRUE(flashes[1]->isPlaying());
    EXPECT_FALSE(flashes[2]->isPlaying());
    EXPECT_TRUE(s.rig.rt.log().contains("Pool Empty"));
}

}  // namespace
