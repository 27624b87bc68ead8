// Breakable props: breaking from damage and from explosions, the fade, and the loot they drop.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Stats.h"
#include "support/PropRig.h"
#include "support/TurretRig.h"

namespace {

using namespace platform;
using Corvane::DestructibleProps;
using testsupport::addCrate;
using testsupport::TurretRig;

// Centre of the crate, and the reference for the tests that measure how far the pieces have moved
// along x.
constexpr Vec3 kCrateAt{3, 0.5f, 3};

// A rig with one breakable crate, its effect, sound, fade material and a coin as loot. The crate
// pointer is raw and must not be used once the fade has removed the prop; the Ref members turn
// false at that point, which is how the tests see the removal.
struct CrateScene {
    TurretRig rig;
    ParticleEffect* burst = nullptr;
    DestructibleProps* crate = nullptr;
    Ref<SceneObject> pieceA, pieceB, root;

    // The caller's setup runs last inside the configuring callback, so it can override anything
    // set here, such as the fade times or the health.
    explicit CrateScene(const std::function<void(DestructibleProps&)>& setup = {}, bool loot = true) {
        burst = &rig.effectTemplate("Crate Burst");
        SceneObject& coin = testsupport::lootTemplate(rig.rt, "Coin");
        auto fader = std::make_shared<Material>();
        fader->shader = "Transparent";
        crate = &addCrate(rig.rt, kCrateAt, [&](DestructibleProps& p) {
            p.destructionFX = burst;
            p.destructionSFX = testsupport::makeClip("Crate Break");
            p.faderMaterial = fader;
            if (loot) p.object().addComponent<Corvane::DropItems>()._DropItems = {&coin};
            if (setup) setup(p);
        });
        root = &crate->object();
        pieceA = root->child("Piece A");
        pieceB = root->child("Piece B");
    }
    // The root's collider doubles as the sign of an intact crate: breaking switches it off and the
    // pieces' own colliders on.
    bool rootColliderOn() const { return root->getComponent<Collider>()->enabled(); }
    // Counts dropped copies among the root objects. The template is named "Coin" without the
    // suffix and so is left out.
    int coins() const {
        int n = 0;
        for (SceneObject* o : rig.rt.roots())
            if (o->name() == "Coin(Clone)") ++n;
        return n;
    }
    double broken() const { return rig.rt.service<Stats>().get(DestructibleProps::kBrokenCounter); }
};

// The crate gets an extra renderer on its root, giving three with the two pieces. The order
// matters to code that indexes the list: root at 0, then the pieces in child order.
TEST(DestructibleProps, ListsItsRenderersRootFirst) {
    TurretRig rig;
    auto& crate = addCrate(rig.rt, kCrateAt, [](DestructibleProps& p) { p.object().addComponent<Renderer>(); });
    ASSERT_EQ(crate.childRenderers.size(), 3u);
    EXPECT_EQ(&crate.childRenderers[0]->object(), &crate.object());
    EXPECT_EQ(crate.childRenderers[1]->object().name(), "Piece A");
    EXPECT_EQ(crate.childRenderers[2]->object().name(), "Piece B");
}

TEST(DestructibleProps, BreaksWhenDamageReachesTheHealth) {
    struct Case {
        int health, damage;
        bool breaks;
    };
    // The cases sit around the limit: 10 less 9 leaves 1 and the crate holds, while 10 less 10
    // leaves 0 and it breaks. Health is not clamped, so 25 damage leaves -15.
    for (Case c : {Case{10, 9, false}, Case{10, 10, true}, Case{10, 25, true}, Case{1, 1, true}}) {
        CrateScene s([&](DestructibleProps& p) { p.Health = c.health; });
        s.crate->OnDamage(c.damage);
        EXPECT_EQ(s.crate->Health, c.health - c.damage);
        EXPECT_EQ(s.rootColliderOn(), !c.breaks) << c.health << " " << c.damage;
        EXPECT_EQ(s.pieceA->getComponent<Rigidbody>() != nullptr, c.breaks);
        EXPECT_EQ(s.broken(), c.breaks ? 1.0 : 0.0);
        EXPECT_EQ(s.rig.audio().countOf(AudioEvent::Kind::AtPoint, "Crate Break"), c.breaks ? 1 : 0);
    }
}

TEST(DestructibleProps, BreakingFromDamageLoosensThePiecesPlaysTheEffectAndSound) {
    CrateScene s([](DestructibleProps& p) { p._destructionForce = 200.0f; });
    s.crate->OnDamage(100);
    for (const auto& piece : {s.pieceA, s.pieceB}) {
        EXPECT_TRUE(piece->getComponent<Collider>()->enabled());
        auto* body = piece->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->collisionDetection, CollisionDetection::Discrete);
        EXPECT_EQ(piece->parent(), s.root.get());  // the pieces stay children
    }
    SceneObject* fx = s.root->child("Crate Burst(Clone)");
    ASSERT_NE(fx, nullptr);
    // As a child at local zero, the effect plays at the crate's centre.
    EXPECT_EQ(fx->localPosition(), Vec3::zero());
    EXPECT_TRUE(fx->getComponent<ParticleEffect>()->isPlaying());
    // Thrown outward: the pieces move apart from the crate's centre.
    s.rig.steps(10);
    // Piece A flies toward -x and piece B toward +x; after ten steps, 0.2 s, each must be more
    // than 0.25 m from the centre.
    EXPECT_LT(s.pieceA->position().x, kCrateAt.x - 0.25f);
    EXPECT_GT(s.pieceB->position().x, kCrateAt.x + 0.25f);
}

TEST(DestructibleProps, BreakingFromDamageAsksForAKillsLineAnExplosionDoesNot) {
    for (bool byDamage : {true, false}) {
        // The scene's player carries the line source; without one no line can sound.
        testsupport::TurretRig withPlayer(true);
        // With the frequency at 1 and a single clip listed, the expected count is exact: one line
        // for the damage, none for the explosion.
        withPlayer.dialogues->killsDialogueFrequency = 1.0f;
        withPlayer.dialogues->KillsDialoguesList = {testsupport::makeClip("Smashed", 0.5f)};
        auto& crate = addCrate(withPlayer.rt, kCrateAt);
        if (byDamage)
            crate.OnDamage(100);
        else
            crate.OnExplosion(10.0f, kCrateAt, 5.0f);
        EXPECT_EQ(withPlayer.plays("Smashed"), byDamage ? 1 : 0) << byDamage;
    }
}

TEST(DestructibleProps, TheFadeWaitsThenTurnsThePiecesTransparentAndRemovesTheProp) {
    CrateScene s([](DestructibleProps& p) {
        p.fadeMeshDelay = 1.0f;
        p.fadeMeshDuration = 0.5f;
    });
    // This raw pointer is good only until the piece is destroyed, so its last use comes before the
    // final 30 steps.
    Renderer* r = s.pieceA->getComponent<Renderer>();
    s.crate->OnDamage(100);
    s.rig.steps(45);  // 0.9 s
    // Until the delay of 1 s has passed, the piece keeps its own opaque material; the fader's
    // shader appears when the fade starts.
    EXPECT_EQ(r->material().shader, "Standard");
    EXPECT_EQ(r->material().color.a, 1.0f);
    s.rig.steps(15);  // 1.2 s: fading
    EXPECT_EQ(r->material().shader, "Transparent");
    const float mid = r->material().color.a;
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.0f);
    s.rig.steps(5);
    EXPECT_LT(r->material().color.a, mid);
    // This brings the total to 95 steps, 1.9 s, well after the delay and fade end at 1.5 s.
    s.rig.steps(30);  // past 1.5 s
    EXPECT_FALSE(s.pieceA);
    EXPECT_FALSE(s.pieceB);
    EXPECT_FALSE(s.root);
}

TEST(DestructibleProps, WithoutFadeThePiecesStayAndTheLootStillComesAfterTheDelay) {
    CrateScene s([](DestructibleProps& p) {
        p.fadeMesh = false;
        p.fadeMeshDelay = 1.0f;
    });
    s.crate->OnDamage(100);
    // The coin exists as soon as the crate breaks but is kept at zero scale. At 49 steps, 0.98 s,
    // it is still hidden; at 69 steps, 1.38 s, it has grown past half size.
    EXPECT_EQ(s.coins(), 1);
    SceneObject* coin = s.rig.rt.find("Coin(Clone)");
    s.rig.steps(49);
    EXPECT_EQ(coin->localScale(), Vec3::zero());
    s.rig.steps(20);
    EXPECT_GT(coin->localScale().x, 0.5f);
    // Ten more seconds would be ample for a fade, so the surviving pieces and root show that none
    // was started.
    s.rig.steps(500);
    EXPECT_TRUE(s.pieceA);
    EXPECT_TRUE(s.root);
}

TEST(DestructibleProps, AnExplosionBreaksAnIntactPropWithoutEffectSoundLootOrHealthOnce) {
    CrateScene s([](DestructibleProps& p) { p.fadeMeshDelay = 1.0f; });
    // The blast is centred 2 m to the -x side of the crate, so the pieces should be pushed toward
    // +x.
    s.crate->OnExplosion(500.0f, kCrateAt + Vec3{-2, 0, 0}, 10.0f);
    EXPECT_TRUE(s.crate->hasExploded);
    EXPECT_FALSE(s.rootColliderOn());
    EXPECT_EQ(s.crate->Health, 100);
    EXPECT_EQ(s.root->child("Crate Burst(Clone)"), nullptr);
    EXPECT_EQ(s.rig.audio().countOf(AudioEvent::Kind::AtPoint), 0);
    EXPECT_EQ(s.coins(), 0);
    EXPECT_EQ(s.broken(), 1.0);
    for (const auto& piece : {s.pieceA, s.pieceB}) {
        // Unlike a break from damage, an explosion detaches the pieces from the root.
        EXPECT_EQ(piece->parent(), nullptr);
        EXPECT_TRUE(piece->getComponent<Collider>()->enabled());
        EXPECT_NE(piece->getComponent<Rigidbody>(), nullptr);
    }
    // A repeated break would start another fade, so an unchanged routine count shows that the
    // second explosion was ignored.
    const std::size_t routines = s.crate->runningRoutineCount();
    s.crate->OnExplosion(50.0f, kCrateAt, 10.0f);  // a second: nothing
    EXPECT_EQ(s.crate->runningRoutineCount(), routines);
    s.rig.steps(5);
    EXPECT_GT(s.pieceB->position().x, kCrateAt.x + 0.3f);  // pushed away from the blast
    s.rig.steps(80);
    EXPECT_FALSE(s.pieceA);
    EXPECT_FALSE(s.root);
}

TEST(DestructibleProps, BrokenByDamageThenCaughtByAnExplosionDetachesAndFadesTwiceHarmlessly) {
    CrateScene s([](DestructibleProps& p) { p.fadeMeshDelay = 1.0f; });
    s.crate->OnDamage(100);
    s.rig.steps(10);
    // Damage does not block a later explosion, so this one, 0.2 s after the break, still detaches
    // the pieces and starts a second fade beside the first.
    s.crate->OnExplosion(50.0f, kCrateAt, 10.0f);
    EXPECT_EQ(s.pieceA->parent(), nullptr);
    EXPECT_EQ(s.crate->runningRoutineCount(), 2u);  // two fades
    // The prop counts as broken once, and the single coin checked at the end comes from the
    // damage, as the explosion adds no loot.
    EXPECT_EQ(s.broken(), 1.0);
    s.rig.steps(120);
    EXPECT_FALSE(s.pieceA);
    EXPECT_FALSE(s.pieceB);
    EXPECT_FALSE(s.root);
    EXPECT_EQ(s.coins(), 1);
}

}  // namespace
