// Player bullets: lent out by the pool, flown by their force, resolved through their firearm and
// handed back on a contact or after 5 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/StaticGeometry.h"
#include "platform/Stats.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/GeometryStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/WeaponRig.h"
#include "weapons/DontGoThroughThings.h"
#include "weapons/HitTargets.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponProjectile.h"
#include "zombies/MorvidZombieStateManager.h"

using namespace platform;
using namespace Corvane;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame
constexpr int kProjectileLayer = 19;

// A weapon rig (its pistol fires) with a "Bullet" pool: a 0.05 m trigger sphere on a kinematic
// body without gravity, on the "Projectile" layer, optionally guarded by DontGoThroughThings.
struct BulletScene : testsupport::WeaponRig {
    Ref<ProjectilesPooler> pooler;

    Ref<SceneObject> muzzleObject;

    // `more`: makes further pools of the same pooler (and their templates) in this runtime.
    using MorePools = std::function<std::vector<Pool>(Runtime&)>;
    explicit BulletScene(int poolSize = 3, bool guarded = true, const MorePools& more = {}) {
        // The pistol's muzzle, held still in front of the weapon camera (the pistol itself is
        // parked and taken out by the slots meanwhile).
        SceneObject& m = rt.createObject("Muzzle", weaponCamera.get());
        m.setLocalPosition({0, 0, 0.3f});
        muzzleObject = &m;
        shooter(0)->muzzleProperties.muzzleFlashLocation = &m;
        SceneObject& t = rt.createObject("Bullet", &rt.levelTemplates());
        t.setLayer(kProjectileLayer);
        auto& rb = t.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        t.addComponent<SphereCollider>().radius = 0.05f;
        t.addComponent<WeaponProjectile>();
        if (guarded) t.addComponent<DontGoThroughThings>();
        rt.beginBatch();
        SceneObject& o = rt.createObject("Projectiles");
        o.setPosition({0, -20, 0});
        auto& p = o.addComponent<ProjectilesPooler>();
        p.projectilePool.push_back({"Bullet", &t, poolSize});
        if (more)
            for (const Pool& extra : more(rt)) p.projectilePool.push_back(extra);
        pooler = &p;
        rt.endBatch();
        rt.tick(kStep);
    }
    WeaponShooter& pistol() { return *shooter(0); }
    Vec3 muzzle() { return muzzleObject->position(); }
    // What the firearm's projectile shot does: spawn at the muzzle, initialize.
    WeaponProjectile* fire(float force = 100.0f) {
        SceneObject* o = pooler->SpawnFromPool("Bullet", muzzle(), Quat::identity());
        if (!o) return nullptr;
        auto* b = o->getComponent<WeaponProjectile>();
        b->Initialize(force, pistol().bulletHitProperties, pistol());
        return b;
    }
    int idle() const { return static_cast<int>(pooler->queueNamed("Bullet")->queue.size()); }
    // A zombie body (kinematic root body, 0.5 m sphere) `z` m ahead of the muzzle, with its
    // 10 m sensor sphere (a trigger on "ZombieSensor").
    Morvid::MorvidZombieStateManager& zombie(float z, bool sensor = true) {
        rt.beginBatch();
        SceneObject& zo = rt.createObject("Zombie");
        zo.setTag("MorvidZombie");
        zo.setLayer(17);
        zo.setPosition(muzzle() + Vec3(0, 0, z));
        zo.addComponent<Rigidbody>().isKinematic = true;
        zo.addComponent<SphereCollider>().radius = 0.5f;
        auto& brain = zo.addComponent<Morvid::MorvidZombieStateManager>();
        if (sensor) {
            SceneObject& s = rt.createObject("Sensor", &zo);
            s.setLayer(12);
            auto& sphere = s.addComponent<SphereCollider>();
            sphere.radius = 10.0f;
            sphere.isTrigger = true;
        }
        rt.endBatch();
        return brain;
    }
    // Steps until the bullet is handed back; the time it took, or -1.
    double flightTime(const WeaponProjectile& b, double limit = 6.0) {
        for (int i = 1; i <= static_cast<int>(limit / kStep); ++i) {
            rt.tick(kStep);
            if (!b.object().activeSelf()) return i * kStep;
        }
        return -1;
    }
};

TEST(WeaponProjectile, InitializeFliesTheBulletForTheFirearmAndSchedulesItsReturn) {
    BulletScene s;
    WeaponProjectile* b = s.fire(80.0f);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->_rBody->isKinematic);
    EXPECT_TRUE(b->_col->isTrigger);
    EXPECT_EQ(b->forceAmt, 80.0f);
    EXPECT_EQ(b->weaponCam, s.pistol().weaponCam);
    EXPECT_EQ(b->bulletHitProperties.get(), &s.pistol().bulletHitProperties);  // not a copy
    EXPECT_TRUE(b->isInvoking("AddBackToQueue"));
    s.frames(25, kStep);  // half a second under a force of 80 on 1 kg: about 10 m along +z
    const Vec3 flown = b->object().position() - s.muzzle();
    EXPECT_NEAR(flown.z, 10.0f, 0.5f);
    EXPECT_NEAR(flown.x, 0.0f, 1e-3f);
}

TEST(WeaponProjectile, TheForceFollowsTheMuzzlesCurrentForwardAxis) {
    BulletScene s;
    WeaponProjectile* b = s.fire(100.0f);
    s.frames(10, kStep);
    const Vec3 before = b->_rBody->velocity();
    s.muzzleObject->setLocalEulerAngles({0, 90, 0});  // now pointing along +x
    s.frames(10, kStep);
    const Vec3 gained = b->_rBody->velocity() - before;
    EXPECT_NEAR(gained.x, 20.0f, 0.5f);  // 100 N on 1 kg for 0.2 s
    EXPECT_NEAR(gained.z, 0.0f, 0.5f);
}

TEST(WeaponProjectile, AHitHandsTheBulletBackAtOnceAndItsOldTimerNeverFires) {
    BulletScene s(1);
    auto& target = s.zombie(50.0f);  // reached after about 1 s
    WeaponProjectile* b = s.fire();
    const double t = s.flightTime(*b);
    EXPECT_GT(t, 0.9);   // not at the 10 m sensor sphere
    EXPECT_LT(t, 1.1);
    EXPECT_LT(target.ZombieHealthStats.CurrentHealth, 100);  // resolved through the firearm
    EXPECT_EQ(s.idle(), 1);
    EXPECT_EQ(b->object().localPosition(), Vec3::zero());
    EXPECT_EQ(b->object().localRotation(), Quat::identity());
    EXPECT_TRUE(b->_rBody->isKinematic);
    EXPECT_FALSE(b->isInvoking("AddBackToQueue"));
    // Lent out again and flying at the old flight's 5 s mark: still out.
    target.object().destroy();
    WeaponProjectile* again = s.fire(1.0f);
    ASSERT_EQ(again, b);
    s.frames(static_cast<int>((5.0 - t) / kStep) + 5, kStep);
    EXPECT_TRUE(b->object().activeSelf());
    EXPECT_EQ(s.idle(), 0);
}

TEST(WeaponProjectile, ABulletThatHitsNothingIsBackAfterFiveSeconds) {
    BulletScene s;
    WeaponProjectile* b = s.fire(1.0f);
    const double t = s.flightTime(*b);
    EXPECT_NEAR(t, 5.0, kStep * 1.01);
    EXPECT_EQ(s.idle(), 3);
}

TEST(WeaponProjectile, PassesThroughThePlayersOwnCollidersAndTheZombiesSensorUntouched) {
    BulletScene s;
    // A solid part of the player around the muzzle (the bullet starts inside it).
    SceneObject& body = s.rt.createObject("Chest", s.player.get());
    body.setPosition(s.muzzle());
    body.addComponent<BoxCollider>().size = {1, 1, 1};
    auto& target = s.zombie(20.0f);  // its sensor reaches back to 10 m
    WeaponProjectile* b = s.fire();
    const double t = s.flightTime(*b);
    EXPECT_GT(t, 0.55);  // about 0.62 s to the body at 19.5 m
    EXPECT_LT(t, 0.7);
    EXPECT_LT(target.ZombieHealthStats.CurrentHealth, 100);
}

TEST(WeaponProjectile, ABulletTouchingTwoCollidersInOneStepIsHandedBackOnce) {
    BulletScene s(2);
    auto& first = s.zombie(5.0f, false);
    auto& second = s.zombie(5.0f, false);  // the same place
    WeaponProjectile* b = s.fire();
    ASSERT_GT(s.flightTime(*b), 0.0);
    EXPECT_EQ(s.idle(), 2);
    // The confirming ray hits one of them: one hit, one damage.
    const int hurt = (first.ZombieHealthStats.CurrentHealth < 100) + (second.ZombieHealthStats.CurrentHealth < 100);
    EXPECT_EQ(hurt, 1);
    WeaponProjectile* x = s.fire(1.0f);
    WeaponProjectile* y = s.fire(1.0f);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_NE(x, y);
}

TEST(WeaponProjectile, AGuardedBulletMeetsAThinLevelWallItWouldOtherwiseCross) {
    struct Case {
        const char* name;
        bool guarded;
        bool stopped;
    };
    const std::vector<Case> cases = {{"guarded", true, true}, {"unguarded", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulletScene s(3, c.guarded);
        StaticGeometry g;
        // 0.2 m thick, 30 m ahead: the bullet covers about 1.5 m per step there.
        g.addBox(s.muzzle() + Vec3(0, 0, 30.1f), {3, 3, 0.1f}, Quat::identity());
        SceneObject& wall = s.rt.createObject("Board");
        auto& standIn = wall.addComponent<GeometryStandIn>();
        standIn.piece = 0;
        s.rt.service<PhysicsWorld>().addStaticGeometry(g, {&standIn});
        WeaponProjectile* b = s.fire();
        const double t = s.flightTime(*b);
        if (c.stopped) {
            EXPECT_GT(t, 0.7);
            EXPECT_LT(t, 0.85);
        } else {
            EXPECT_NEAR(t, 5.0, kStep * 1.01);
        }
    }
}

TEST(WeaponProjectile, OneHundredShotsCreateNoObjects) {
    BulletScene s(3);
    s.zombie(3.0f, false);
    const std::size_t before = s.rt.allObjects().size();
    for (int i = 0; i < 100; ++i) {
        WeaponProjectile* b = s.fire();
        ASSERT_NE(b, nullptr) << i;
        ASSERT_GT(s.flightTime(*b, 1.0), 0.0) << i;
    }
    EXPECT_EQ(s.rt.allObjects().size(), before);
}

// A rocket as the firearm sees it: what it was launched with.
class RecordingRocket : public ProjectileHitTarget {
public:
    std::vector<std::pair<float, int>> launches;
    void shotOutOfTheAir() override {}
    void firedByFirearm(float force, int damage) override { launches.emplace_back(force, damage); }
    PLATFORM_TYPE(RecordingRocket) {}  // described, so the pool's copies carry it
};

TEST(ProjectileFirearm, ARocketFromThePoolIsLaunchedWithTheFirearmsForceAndFiveHundredDamage) {
    BulletScene s(3, true, [](Runtime& rt) {
        SceneObject& t = rt.createObject("Rocket", &rt.levelTemplates());
        t.addComponent<RecordingRocket>();
        return std::vector<Pool>{{"Rocket", &t, 1}};
    });
    s.pistol().ShootingType = ShootingType::Projectile;
    s.pistol().shooterProperties.ProjectileName = "Rocket";
    s.pistol().shooterProperties.ProjectileForce = 40.0f;
    s.untilArmed();
    s.inputs().shootInput = true;
    s.rt.tick(kStep);
    s.inputs().shootInput = false;
    RecordingRocket* r = nullptr;
    for (SceneObject* c : s.pooler->object().children())
        if (auto* found = c->getComponent<RecordingRocket>()) r = found;
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->launches.size(), 1u);
    EXPECT_EQ(r->launches[0], std::make_pair(40.0f, 500));
    EXPECT_TRUE(r->object().activeSelf());
}

// The pistol in projectile mode, fired through its own cycle with the fire input held.
TEST(ProjectileFirearm, FourShotsFromAPoolOfThreeWithinFiveSecondsFireThreeAndTheFourthFindsThePoolEmpty) {
    BulletScene s(3);
    s.pistol().ShootingType = ShootingType::Projectile;
    s.untilArmed();
    auto& stats = s.rt.service<Stats>();
    const double shotsBefore = stats.get("shots fired");
    s.inputs().shootInput = true;
    while (stats.get("shots fired") - shotsBefore < 4) s.rt.tick(kStep);
    s.inputs().shootInput = false;
    EXPECT_EQ(stats.get("projectiles fired"), 3.0);
    EXPECT_EQ(s.rt.log().count("Pool Empty"), 1);
    EXPECT_EQ(s.idle(), 0);
    s.frames(static_cast<int>(5.0 / kStep) + 2, kStep);  // every bullet missed: back at 5 s
    EXPECT_EQ(s.idle(), 3);
}

TEST(ProjectileFirearm, AFirearmAskingForAnUnknownPoolFiresNothing) {
    BulletScene s(3);
    s.pistol().ShootingType = ShootingType::Projectile;
    s.pistol().shooterProperties.ProjectileName = "Rocket";
    s.untilArmed();
    s.inputs().shootInput = true;
    s.frames(10, kStep);
    s.inputs().shootInput = false;
    EXPECT_GE(s.rt.log().count("Nothing found"), 1);
    EXPECT_EQ(s.rt.service<Stats>().get("projectiles fired"), 0.0);
    EXPECT_EQ(s.idle(), 3);
}

}  // namespace
