// The melee weapon: the target search and its routing, the swing cadence and the clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "combatants/ShooterAIStateManager.h"
#include "combatants/Turret.h"
#include "platform/Runtime.h"
#include "platform/Stats.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "support/StandardRuntime.h"
#include "weapons/WeaponMelee.h"
#include "weapons/gc_AmmoManager.h"
#include "world/DestructibleProps.h"
#include "zombies/MorvidZombieStateManager.h"

using namespace platform;
using namespace Corvane;

namespace {

constexpr double kF = 1.0 / 64.0;  // exact in binary, so the clip lengths are whole frames
constexpr int kTargetLayer = 17;   // "Zombie"

struct Clip {
    std::string name;
    float length;
    bool sound;
};

struct MeleeOptions {
    std::vector<Clip> clips{{"Swing_1", 0.5f, true}, {"Swing_2", 0.5f, false}};
    bool playRandom = false;
    float attackStartTime = 0.15625f;  // 10 frames
};

// A player at the origin looking along +z (camera at 1.6 m), holding a knife with its clips, a
// hit effect for every routed tag, hitTags for the three routed tags and "Turret".
struct MeleeScene {
    Runtime rt{testsupport::standardSettings()};
    Ref<CorvaneFPSController> controller;
    Ref<SceneObject> player, camera;
    Ref<WeaponMelee> knife;
    Ref<ClipPlayer> clips;
    Ref<gc_AmmoManager> ammo;
    Ref<ParticleEffect> effect;

    explicit MeleeScene(MeleeOptions o = {}) {
        rt.log().setCapture(true);
        SceneObject& fx = rt.createObject("Blood", &rt.levelTemplates());
        effect = &fx.addComponent<ParticleEffect>();
        rt.beginBatch();
        SceneObject& p = rt.createObject("Player");
        p.setTag("Player");
        player = &p;
        auto& c = p.addComponent<CorvaneFPSController>();
        c.setEnabled(false);  // the test writes the input record
        controller = &c;
        SceneObject& cam = rt.createObject("Main Camera", &p);
        cam.setTag("MainCamera");
        cam.setLocalPosition({0, 1.6f, 0});
        cam.addComponent<Camera>();
        camera = &cam;
        ammo = &rt.createObject("Managers").addComponent<gc_AmmoManager>();
        SceneObject& w = rt.createObject("Knife", &cam);
        auto& player = w.addComponent<ClipPlayer>();
        auto& m = w.addComponent<WeaponMelee>();
        m._MeleeAnimations._weaponAnimation = &player;
        m._MeleeAnimations.playRandom = o.playRandom;
        for (const Clip& clip : o.clips) {
            player.clips.push_back({clip.name, clip.length, 1.0f, false});
            AttackAnimationClassification entry;
            entry.animationClip = clip.name;
            if (clip.sound) entry.attackSound = testsupport::makeClip(clip.name + " Sound");
            entry.attackStartTime = o.attackStartTime;
            m._MeleeAnimations._MeleeAnimations.push_back(entry);
        }
        m._MeleeAttackRange.hitMask = layerBit(kTargetLayer);
        m._MeleeAttackRange.obstacleMask = layerBit(0);
        m._MeleeAttackRange.hitTags = {"MorvidZombie", "Destructible", "ShooterAI", "Turret"};
        for (const char* tag : {"MorvidZombie", "Destructible", "ShooterAI"})
            m._MeleeHitParticles.ParticleFX.push_back({tag, effect});
        knife = &m;
        clips = &player;
        rt.endBatch();
        frames(2);  // the start routine ran at the end of the first frame
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(kF);
    }
    void hold(bool fire) { controller->Inputs.shootInput = fire; }

    // A target `distance` m away at `degrees` to the right of the view axis, on the target
    // layer, with a 0.3 m collider; zombies and combatants get an animator with a "Head".
    SceneObject& target(const std::string& tag, float distance, float degrees, bool head = true) {
        const float a = degrees * kDeg2Rad;
        rt.beginBatch();
        SceneObject& t = rt.createObject(tag + " target");
        t.setTag(tag);
        t.setLayer(kTargetLayer);
        t.setPosition({distance * std::sin(a), 0, distance * std::cos(a)});
        t.addComponent<SphereCollider>().radius = 0.3f;
        if (tag == "MorvidZombie") t.addComponent<Morvid::MorvidZombieStateManager>();
        if (tag == "Destructible") t.addComponent<DestructibleProps>();
        if (tag == "ShooterAI") t.addComponent<ShooterAIStateManager>();
        if (tag == "Turret") t.addComponent<Turret>();
        if (head && (tag == "MorvidZombie" || tag == "ShooterAI")) {
            t.addComponent<Animator>();
            rt.createObject("Head", &t).setLocalPosition({0, 1.7f, 0});
        }
        rt.endBatch();
        return t;
    }
    // A solid wall across the view axis, `z` m ahead, on layer `layer`.
    void wall(float z, int layer = 0) {
        SceneObject& w = rt.createObject("Wall");
        w.setLayer(layer);
        w.setPosition({0, 1.5f, z});
        w.addComponent<BoxCollider>().size = {4, 3, 0.2f};
    }
    // One swing: fire held until its damage frame has passed, then released.
    void swing() {
        hold(true);
        frames(12);
        hold(false);
    }
    int frameOfNextAttack(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            rt.tick(kF);
            if (attackedThisFrame()) return i;
        }
        return -1;
    }
    // Attack() zeroes the timer; every later frame grows it before the next attack.
    bool attackedThisFrame() const { return knife->_MeleeAttack.attackTimer == 0.0f; }
    double meleeHits() { return rt.service<Stats>().get("melee hits"); }
};

// Health lost by the target, whichever receiver it carries.
int lost(const SceneObject& t) {
    if (auto* z = t.getComponent<Morvid::MorvidZombieStateManager>()) return 100 - z->ZombieHealthStats.CurrentHealth;
    if (auto* d = t.getComponent<DestructibleProps>()) return 100 - d->Health;
    if (auto* s = t.getComponent<ShooterAIStateManager>()) return 100 - s->Health.Health;
    if (auto* u = t.getComponent<Turret>()) return 100 - u->_turretHealth.Health;
    return 0;
}

bool warned(Runtime& rt, const std::string& part) {
    for (const LogLine& l : rt.log().captured())
        if (l.level == LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(MeleeTargets, OneSwingHurtsWhatIsInRangeInTheConeAndInTheClearThroughItsTagOnly) {
    struct Target {
        std::string tag;
        float distance;
        float degrees;
        bool hurt;
    };
    struct Case {
        const char* name;
        std::vector<Target> targets;
        std::optional<int> wallLayer;  // a wall 1 m ahead on this layer
    };
    const std::vector<Case> cases = {
        {"two zombies in range and cone", {{"MorvidZombie", 2.0f, -10.0f, true}, {"MorvidZombie", 2.5f, 10.0f, true}}, {}},
        {"40 degrees off the axis", {{"MorvidZombie", 2.0f, 40.0f, false}}, {}},
        {"just over half the cone", {{"MorvidZombie", 2.0f, 17.6f, false}}, {}},
        {"just under half the cone", {{"MorvidZombie", 2.0f, 17.4f, true}}, {}},
        {"beyond AttackDistance", {{"MorvidZombie", 3.5f, 0.0f, false}}, {}},
        {"behind a wall on obstacleMask", {{"MorvidZombie", 2.0f, 0.0f, false}}, 0},
        {"behind a wall on another layer", {{"MorvidZombie", 2.0f, 0.0f, true}}, 21},
        {"a prop and a combatant", {{"Destructible", 2.0f, 0.0f, true}, {"ShooterAI", 2.0f, 12.0f, true}}, {}},
        {"a hit tag outside the melee table", {{"Turret", 2.0f, 0.0f, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeleeScene s;
        if (c.wallLayer) s.wall(1.0f, *c.wallLayer);
        std::vector<SceneObject*> made;
        for (const Target& t : c.targets) made.push_back(&s.target(t.tag, t.distance, t.degrees));
        s.swing();
        int hurt = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const int l = lost(*made[i]);
            if (c.targets[i].hurt) {
                EXPECT_GE(l, 5) << c.targets[i].tag;
                EXPECT_LE(l, 14) << c.targets[i].tag;
                ++hurt;
            } else {
                EXPECT_EQ(l, 0) << c.targets[i].tag;
            }
        }
        EXPECT_EQ(s.meleeHits(), hurt);
    }
}

TEST(MeleeTargets, EachTargetTakesItsOwnDrawFromFiveToFourteen) {
    MeleeScene s;
    SceneObject& a = s.target("MorvidZombie", 2.0f, -10.0f);
    SceneObject& b = s.target("MorvidZombie", 2.0f, 10.0f);
    s.rt.random().reseed(77);
    Random expected(77);
    const int first = expected.range(5, 15);
    const int second = expected.range(5, 15);
    s.swing();
    // Search order is the overlap's (creation order); each target its own draw, no multiplier.
    EXPECT_EQ(lost(a), first);
    EXPECT_EQ(lost(b), second);

    // Over many swings every draw stays in 5..14 and both ends occur.
    auto& zombie = *a.getComponent<Morvid::MorvidZombieStateManager>();
    std::vector<int> seen(16, 0);
    for (int i = 0; i < 300; ++i) {
        s.frames(25);  // the rest of the last swing's cooldown
        zombie.ZombieHealthStats.CurrentHealth = 100;
        s.swing();
        ++seen[static_cast<std::size_t>(std::clamp(lost(a), 0, 15))];
    }
    for (int d = 0; d < 5; ++d) EXPECT_EQ(seen[static_cast<std::size_t>(d)], 0) << d;
    EXPECT_GT(seen[5], 0);
    EXPECT_GT(seen[14], 0);
    EXPECT_EQ(seen[15], 0);
}

TEST(MeleeTargets, HitEffectsGoToTheHeadBoneOrToThePropAndAMissingPartIsSkippedWithAWarning) {
    MeleeScene s;
    SceneObject& zombie = s.target("MorvidZombie", 2.0f, -12.0f);
    SceneObject& prop = s.target("Destructible", 2.0f, 0.0f);
    SceneObject& headless = s.target("ShooterAI", 2.0f, 12.0f, false);
    s.swing();
    SceneObject* head = zombie.child("Head");
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->children().size(), 1u);
    auto* fx = head->children()[0]->getComponent<ParticleEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->object().localPosition(), Vec3::zero());
    EXPECT_EQ(prop.children().size(), 1u);
    // No head bone: the damage still lands, only the effect is skipped.
    EXPECT_GT(lost(headless), 0);
    EXPECT_TRUE(headless.children().empty());
    EXPECT_TRUE(warned(s.rt, "ShooterAI target"));

    // A zombie tag without a zombie brain: nothing happens to it, the swing goes on.
    MeleeScene t;
    SceneObject& impostor = t.target("Barrel", 2.0f, 0.0f);
    impostor.setTag("MorvidZombie");
    SceneObject& real = t.target("MorvidZombie", 2.0f, 10.0f);
    t.swing();
    EXPECT_TRUE(warned(t.rt, "no zombie brain"));
    EXPECT_GT(lost(real), 0);
    EXPECT_EQ(t.meleeHits(), 1.0);
}

TEST(MeleeCadence, HoldingFireSwingsOncePerClipLengthPlusOneFrameAndPlaysTheClipsInOrder) {
    MeleeScene s;
    s.hold(true);
    std::vector<int> gaps;
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        gaps.push_back(s.frameOfNextAttack());
        played.push_back(s.knife->_MeleeAnimations.currentClipPlayed);
        EXPECT_TRUE(s.clips->isPlaying(played.back()));
    }
    EXPECT_EQ(gaps[0], 1);  // ready at once
    for (std::size_t i = 1; i < gaps.size(); ++i) EXPECT_EQ(gaps[i], 33) << i;
    EXPECT_EQ(played, (std::vector<std::string>{"Swing_1", "Swing_2", "Swing_1", "Swing_2"}));
    EXPECT_FLOAT_EQ(s.knife->_MeleeAttack.attackDelay, 0.5f);
    // The second clip has no sound: the line on every second swing, the sound on the others.
    EXPECT_EQ(s.rt.log().count("No audio clip assigned for the animationSwing_2"), 2);
    EXPECT_EQ(s.rt.service<Audio>().countOf(AudioEvent::Kind::AtPoint, "Swing_1 Sound"), 2);
}

TEST(MeleeCadence, TheCooldownFollowsTheLengthOfTheClipJustPlayed) {
    MeleeOptions o;
    o.clips = {{"Jab", 0.25f, true}, {"Slash", 0.75f, true}};
    MeleeScene s(o);
    s.hold(true);
    EXPECT_EQ(s.frameOfNextAttack(), 1);   // Jab
    EXPECT_EQ(s.frameOfNextAttack(), 17);  // 0.25 s + 1 frame, then Slash
    EXPECT_EQ(s.frameOfNextAttack(), 49);  // 0.75 s + 1 frame
}

TEST(MeleeCadence, DamageLandsOncePerSwingInTheFirstFrameAtTheAttackMoment) {
    MeleeScene s;
    SceneObject& z = s.target("MorvidZombie", 2.0f, 0.0f);
    s.hold(true);
    ASSERT_EQ(s.frameOfNextAttack(), 1);
    std::vector<int> hurtAt;
    int last = 0;
    for (int f = 1; f <= 66; ++f) {
        s.frames(1);
        if (lost(z) != last) {
            hurtAt.push_back(f);
            last = lost(z);
        }
    }
    // 0.15625 s = 10 frames after each swing (swings 33 frames apart).
    EXPECT_EQ(hurtAt, (std::vector<int>{10, 43}));
    EXPECT_EQ(s.meleeHits(), 2.0);
}

TEST(MeleeCadence, TheInventoryPausesTheCooldownAndEquippingBlocksTheSwing) {
    MeleeScene s;
    s.hold(true);
    ASSERT_EQ(s.frameOfNextAttack(), 1);
    s.frames(10);
    s.controller->Inputs.inventoryInput = true;
    s.frames(20);  // the timer stands still
    EXPECT_FLOAT_EQ(s.knife->_MeleeAttack.attackTimer, 10.0f / 64.0f);
    s.controller->Inputs.inventoryInput = false;
    EXPECT_EQ(s.frameOfNextAttack(), 33 - 10);

    s.ammo->isEquipping = true;
    EXPECT_EQ(s.frameOfNextAttack(60), -1);  // the timer runs out, the swing waits
    s.ammo->isEquipping = false;
    EXPECT_EQ(s.frameOfNextAttack(), 1);
}

TEST(MeleeCadence, AWeaponWithoutClipsNeverAttacks) {
    MeleeOptions o;
    o.clips.clear();
    MeleeScene s(o);
    SceneObject& z = s.target("MorvidZombie", 2.0f, 0.0f);
    s.hold(true);
    EXPECT_EQ(s.frameOfNextAttack(100), -1);
    EXPECT_EQ(lost(z), 0);
    EXPECT_FALSE(s.knife->_MeleeAnimations.isAnimated);
}

TEST(MeleeCadence, RandomModePicksEveryClipThroughTheGenerator) {
    MeleeOptions o;
    o.playRandom = true;
    o.clips = {{"A", 0.25f, true}, {"B", 0.25f, true}, {"C", 0.25f, true}};
    MeleeScene s(o);
    s.hold(true);
    std::set<std::string> picked;
    for (int i = 0; i < 30; ++i) {
        ASSERT_GT(s.frameOfNextAttack(), 0);
        picked.insert(s.knife->_MeleeAnimations.currentClipPlayed);
        EXPECT_EQ(s.knife->_MeleeAnimations.currentClipPlayed,
                  o.clips[static_cast<std::size_t>(s.knife->_MeleeAnimations.lastPlayedAnimation)].name);
    }
    EXPECT_EQ(picked.size(), 3u);
}

TEST(MeleeCone, DirFromAngleIsHorizontalAndFollowsTheCameraYawUnlessGlobal) {
    MeleeScene s;
    const MeleeAttackFOVProperties& r = s.knife->_MeleeAttackRange;
    s.player->setEulerAngles({0, 90, 0});
    EXPECT_EQ(r.DirFromAngle(0, true, s.camera.get()), Vec3(0, 0, 1));
    EXPECT_EQ(r.DirFromAngle(0, false, s.camera.get()), Vec3(1, 0, 0));
    EXPECT_EQ(r.DirFromAngle(90, true, s.camera.get()), Vec3(1, 0, 0));
    EXPECT_EQ(r.DirFromAngle(30, true, nullptr), Vec3::zero());
}

}  // namespace
