// A firearm's hit: the damage draw, the routing by tag, impact effects and the push.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combatants/ShooterAIStateManager.h"
#include "combatants/Turret.h"
#include "combatants/TurretProjectile.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "support/GameScene.h"
#include "weapons/BulletHits.h"
#include "weapons/WeaponShooter.h"
#include "world/DestructibleProps.h"
#include "zombies/MorvidZombieStateManager.h"

using namespace platform;
using namespace Corvane;
using testsupport::GameScene;

namespace {

// A scene with the game's managers and a player, plus a firearm object ("Gun") to shoot from.
struct HitScene : GameScene {
    // The constructor fills this; tests fire through its OnHit or pass its object to GiveDamage as
    // the shooter.
    Ref<WeaponShooter> gun;

    HitScene() : GameScene() {
        rt.beginBatch();
        SceneObject& g = rt.createObject("Gun");
        gun = &g.addComponent<WeaponShooter>();
        rt.endBatch();
        frames(1);
    }

    // Makes a bare object with only a tag. Each test adds the components it needs, so tag and
    // component can be made to disagree on purpose.
    SceneObject& target(const std::string& name, const std::string& tag) {
        SceneObject& o = rt.createObject(name);
        o.setTag(tag);
        return o;
    }
    // Builds the hit by hand, so no ray is cast and the target needs no collider. The fixed point
    // and normal are the values the effects test looks for in the spawned copy's position and
    // forward.
    RaycastHit hitOn(SceneObject& o) const {
        RaycastHit h;
        h.object = h.bodyObject = &o;
        h.point = {1, 2, 3};
        h.normal = {0, 0, -1};
        return h;
    }
};

// Measures each shot as the drop in health across one GiveDamage call. The zombie must already
// carry its state manager, since the pointer is dereferenced unchecked. Health is never restored
// between shots, so a zombie that clamped its health at zero would start to yield zeros here.
std::vector<int> draws(BulletHits& hits, SceneObject& zombie, int n) {
    auto& brain = *zombie.getComponent<Morvid::MorvidZombieStateManager>();
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        const int before = brain.ZombieHealthStats.CurrentHealth;
        hits.GiveDamage(zombie, nullptr);
        out.push_back(before - brain.ZombieHealthStats.CurrentHealth);
    }
    return out;
}

}  // namespace

// A multiplier of 0 stands for no powerup and leaves the draw as it is: 3 with 0 gives 3, not 0,
// while 3 with 2 gives 6.
TEST(HitDamage, MultiplierTable) {
    struct Row {
        int draw, multiplier, damage;
    } rows[] = {{3, 2, 6}, {3, 0, 3}, {1, 5, 5}, {4, 1, 4}};
    for (const Row& r : rows) EXPECT_EQ(multipliedDamage(r.draw, r.multiplier), r.damage) << r.draw << "x" << r.multiplier;
}

TEST(HitDamage, DrawsStayInTheRangeAndThePowerupMultipliesOnlyWhileActive) {
    HitScene s;
    SceneObject& zombie = s.target("Dummy", "MorvidZombie");
    zombie.addComponent<Morvid::MorvidZombieStateManager>();
    s.frames(1);
    BulletHits hits;  // 1..5
    // The default maximum of 5 is excluded, so only 1 to 4 may appear. With even draws, 400 shots
    // make it practically impossible to miss one of the four values.
    std::vector<int> seen = draws(hits, zombie, 400);
    for (int d : seen) {
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 4);
    }
    for (int v = 1; v <= 4; ++v) EXPECT_NE(std::count(seen.begin(), seen.end(), v), 0) << v;

    // Equal bounds leave nothing between them once the maximum is excluded, yet the value itself
    // must come out. The tests below rely on this to fix the damage of a hit.
    hits.minDamage = hits.maxDamage = 7;
    for (int d : draws(hits, zombie, 10)) EXPECT_EQ(d, 7);

    // With 4 excluded this range can only draw 3, so the multiplied results are exact: 3 doubled
    // is 6, and an active multiplier of 0 still gives 3.
    hits.minDamage = 3;
    hits.maxDamage = 4;
    s.powerups->_DamageMultiplier.DamageMultiplierAmount = 2;
    s.powerups->_DamageMultiplier.isActive = true;
    EXPECT_EQ(BulletHits::DamageMultiplier(), 2);
    EXPECT_EQ(draws(hits, zombie, 1).front(), 6);
    s.powerups->_DamageMultiplier.DamageMultiplierAmount = 0;
    EXPECT_EQ(draws(hits, zombie, 1).front(), 3);
    // The amount goes back to 2 before the powerup is switched off, so the plain 3 that follows is
    // due to isActive alone. DamageMultiplier reports 0 in that state, which multipliedDamage
    // takes as no change.
    s.powerups->_DamageMultiplier.DamageMultiplierAmount = 2;
    s.powerups->_DamageMultiplier.isActive = false;
    EXPECT_EQ(BulletHits::DamageMultiplier(), 0);
    EXPECT_EQ(draws(hits, zombie, 1).front(), 3);
}

// One row per target: its tag and components, and what each receiver must have taken.
TEST(HitRouting, TagAndComponentTable) {
    // Each part has its own bit, so a row can join several with | and the loop can test them one
    // by one with &.
    enum Parts : unsigned { kZombie = 1, kTurret = 2, kRocket = 4, kProp = 8, kCombatant = 16 };
    // Zombie, turret, prop and combatant need both the matching tag and the component, while a
    // rocket explodes under whichever tag its row has. So "Turret" with kTurret | kRocket expects
    // 5 damage and 1 explosion from the same hit.
    struct Row {
        const char* tag;
        unsigned parts;
        int zombie, turret, explosions, prop, combatant;  // damage taken (calls for the rocket)
    } rows[] = {
        {"MorvidZombie", kZombie, 5, 0, 0, 0, 0},
        {"MorvidZombie", 0, 0, 0, 0, 0, 0},
        {"Untagged", kZombie, 0, 0, 0, 0, 0},
        {"Turret", kTurret, 0, 5, 0, 0, 0},
        {"Turret", kTurret | kRocket, 0, 5, 1, 0, 0},
        {"Turret", kRocket, 0, 0, 1, 0, 0},
        {"Untagged", kRocket, 0, 0, 1, 0, 0},
        {"Untagged", kTurret, 0, 0, 0, 0, 0},
        {"Destructible", kProp, 0, 0, 0, 5, 0},
        {"ShooterAI", kCombatant, 0, 0, 0, 0, 5},
        {"ShooterAI", kCombatant | kZombie, 0, 0, 0, 0, 5},
        {"Destructible", kProp | kRocket, 0, 0, 1, 5, 0},
        {"Wall", kZombie | kTurret | kProp | kCombatant, 0, 0, 0, 0, 0},
    };
    HitScene s;
    BulletHits hits;
    // Equal bounds pin every hit to 5, the figure used throughout the table.
    hits.minDamage = hits.maxDamage = 5;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tag) + " parts " + std::to_string(r.parts));
        SceneObject& o = s.target("Target", r.tag);
        // A part the row lacks leaves its pointer null, which skips its check further down. For
        // the row with no parts at all, nothing is compared; it only shows that the call copes
        // with a tag whose component is absent.
        auto* zombie = r.parts & kZombie ? &o.addComponent<Morvid::MorvidZombieStateManager>() : nullptr;
        auto* turret = r.parts & kTurret ? &o.addComponent<Turret>() : nullptr;
        auto* rocket = r.parts & kRocket ? &o.addComponent<TurretProjectile>() : nullptr;
        auto* prop = r.parts & kProp ? &o.addComponent<DestructibleProps>() : nullptr;
        auto* combatant = r.parts & kCombatant ? &o.addComponent<ShooterAIStateManager>() : nullptr;
        o.setTag(r.tag);  // a turret tags its object "Turret" at creation; the row's tag is what is routed
        s.frames(1);
        // Starting values are read after the frame, so whatever the components change during it is
        // not counted as damage.
        const int zombieStart = zombie ? zombie->ZombieHealthStats.CurrentHealth : 0;
        const int turretStart = turret ? turret->_turretHealth.Health : 0;
        const int propStart = prop ? prop->Health : 0;
        const int combatantStart = combatant ? combatant->Health.Health : 0;
        hits.GiveDamage(o, &s.gun->object());
        if (zombie) {
            EXPECT_EQ(zombieStart - zombie->ZombieHealthStats.CurrentHealth, r.zombie);
        }
        if (turret) {
            EXPECT_EQ(turretStart - turret->_turretHealth.Health, r.turret);
        }
        // A rocket is judged by its explosion count, with no starting value taken, because the
        // component is new in each row.
        if (rocket) {
            EXPECT_EQ(rocket->explosions(), r.explosions);
        }
        if (prop) {
            EXPECT_EQ(propStart - prop->Health, r.prop);
        }
        if (combatant) {
            EXPECT_EQ(combatantStart - combatant->Health.Health, r.combatant);
        }
        // The next row makes another object named "Target", so this one is destroyed and a frame
        // passes first.
        o.destroy();
        s.frames(1);
    }
}

TEST(HitRouting, ThePlayerTagReachesThePlayersHealth) {
    HitScene s;
    BulletHits hits;
    hits.minDamage = hits.maxDamage = 4;
    const int before = s.controller->Health.currentHealth;
    hits.GiveDamage(*s.player, &s.gun->object());
    EXPECT_EQ(before - s.controller->Health.currentHealth, 4);
}

// Each row gives a tag and the component that the tag calls for but the box lacks. The box sits
// under a parent because the message names the object by its path.
TEST(HitRouting, AMisTaggedObjectTakesNothingAndIsReportedOncePerObject) {
    HitScene s;
    BulletHits hits;
    const char* rows[][2] = {{"Player", "CorvaneFPSController"},
                             {"Destructible", "DestructibleProps"},
                             {"ShooterAI", "ShooterAIStateManager"}};
    for (auto& r : rows) {
        SceneObject& parent = s.rt.createObject("Props");
        SceneObject& o = s.rt.createObject("Box", &parent);
        o.setTag(r[0]);
        const std::string line =
            std::string("Shot hit \"Props/Box\" tagged \"") + r[0] + "\" without a " + r[1] + ": no damage";
        hits.GiveDamage(o, nullptr);
        // The second hit on the same box must add no line, so the count stays at 1.
        hits.GiveDamage(o, nullptr);
        EXPECT_EQ(s.rt.log().count(line), 1) << line;
        parent.destroy();
        s.frames(1);
    }
}

TEST(HitEffects, EveryEntryOfTheTagFiresAtThePointParentedAndGoneAfterASecond) {
    HitScene s;
    SceneObject& spark = s.rt.createObject("Spark", &s.rt.levelTemplates());
    SceneObject& dust = s.rt.createObject("Dust", &s.rt.levelTemplates());
    SceneObject& wall = s.target("Board", "Target");
    // OnHit works from the gun's own hit properties, so the entries must go in there and not into
    // a separate BulletHits.
    BulletHits& hits = s.gun->bulletHitProperties;
    hits.hits.push_back({"Target", &spark, {testsupport::makeClip("Ping")}});
    // An entry without clips still spawns its effect, silently.
    hits.hits.push_back({"Target", &dust, {}});
    hits.hits.push_back({"Metal", &spark, {testsupport::makeClip("Clang")}});
    // Without an effect object the entry stays silent when reached through the gun's OnHit, even
    // though its tag matches. Calling hitInfo::onHit directly, as the next test does, plays the
    // clips without one.
    hits.hits.push_back({"Target", nullptr, {testsupport::makeClip("Never")}});
    s.gun->OnHit(s.hitOn(wall));
    ASSERT_EQ(wall.children().size(), 2u);
    SceneObject& first = *wall.children()[0];
    EXPECT_EQ(first.name(), "Spark(Clone)");
    EXPECT_EQ(wall.children()[1]->name(), "Dust(Clone)");
    EXPECT_EQ(first.position(), (Vec3{1, 2, 3}));
    // The copy faces along the surface normal given in hitOn.
    EXPECT_EQ(first.forward(), (Vec3{0, 0, -1}));
    EXPECT_EQ(s.audio().countOf(AudioEvent::Kind::AtPoint, "Ping"), 1);
    EXPECT_EQ(s.audio().countOf(AudioEvent::Kind::AtPoint, "Clang"), 0);
    EXPECT_EQ(s.audio().countOf(AudioEvent::Kind::AtPoint, "Never"), 0);
    // The two runs bracket the one-second life: both effects are still there at 0.9 seconds and
    // gone by 1.1.
    s.run(0.9);
    EXPECT_EQ(wall.children().size(), 2u);
    s.run(0.2);
    EXPECT_TRUE(wall.children().empty());
    // No damage to a tag outside the routing.
    EXPECT_FALSE(s.rt.log().contains("no damage"));
}

TEST(HitEffects, TheClipIsChosenAmongAllOfTheEntry) {
    HitScene s;
    SceneObject& wall = s.target("Board", "Target");
    hitInfo entry{"Target", nullptr, {testsupport::makeClip("A"), testsupport::makeClip("B"), testsupport::makeClip("C")}};
    // If the three clips are equally likely, the chance that a given one is missed in 60 tries is
    // (2/3)^60, less than one in ten billion.
    for (int i = 0; i < 60; ++i) entry.onHit(wall, {}, {0, 0, 1});
    for (const char* c : {"A", "B", "C"}) EXPECT_GT(s.audio().countOf(AudioEvent::Kind::AtPoint, c), 0) << c;
}

TEST(HitPush, ABodyIsPushedAlongTheWeaponForwardAndNotWhenTurnedOff) {
    HitScene s;
    SceneObject& crate = s.target("Crate", "Untagged");
    crate.setPosition({0, 5, 0});
    crate.addComponent<BoxCollider>();
    auto& body = crate.addComponent<Rigidbody>();
    // Without gravity, the push is the only thing that can give the body speed.
    body.useGravity = false;
    // Turning the gun separates its forward from the hit normal, which lies along z. Speed on x
    // alone then shows that the push follows the weapon and not the surface.
    s.gun->object().setRotation(Quat::euler(0, 90, 0));  // forward = +x
    s.frames(1);
    s.gun->OnHit(s.hitOn(crate));
    // The velocity is read only after a tick, which gives the push time to act on the body.
    s.rt.tick(0.02);
    const Vec3 v = body.velocity();
    EXPECT_GT(v.x, 0.05f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    // The first push is cleared, so any speed left at the end could only come from the second
    // shot.
    body.setVelocity({});
    s.gun->addForceProperties.applyForce = false;
    s.gun->OnHit(s.hitOn(crate));
    s.rt.tick(0.02);
    EXPECT_NEAR(body.velocity().length(), 0.0f, 1e-5f);
}
