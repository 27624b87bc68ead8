// Floating health bars under turrets, props and combatants.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Ui.h"
#include "support/PropRig.h"
#include "support/TurretRig.h"
#include "world/Healthbar.h"

namespace {

using namespace platform;
using Corvane::Healthbar;
using testsupport::TurretRig;

// Nothing stands for a parent that carries none of the three health components, so the bar finds
// no health to follow.
enum class Owner { Turret, Prop, Combatant, Nothing };
const char* nameOf(Owner o) {
    switch (o) {
        case Owner::Turret: return "turret";
        case Owner::Prop: return "prop";
        case Owner::Combatant: return "combatant";
        default: return "nothing";
    }
}

// An owner of each kind at (3, ., 3) with a bar ("Bar": canvas group at opacity 0, the bar,
// a "Slider" child) 2 m above it, and a main camera at the origin.
struct BarScene {
    // Declared first and so destroyed last: the references and callbacks below point into this
    // rig's runtime.
    TurretRig rig;
    Owner kind;
    Ref<SceneObject> owner;
    // Turns false once the bar has been destroyed, which is how the tests see its removal.
    Ref<Healthbar> bar;
    Ref<Slider> slider;
    Ref<CanvasGroup> group;
    // Sends damage through the owner's own damage method, so each kind is hit along its real path.
    // It holds a plain reference to the health component and must not be called once that
    // component is gone.
    std::function<void(int)> hurt;
    std::function<int()> health;

    // The order matters: the camera and the owner with its starting health come first, then the
    // bar as the owner's child, then one step. By the time the bar starts, everything it looks up
    // is in place.
    explicit BarScene(Owner k, int startingHealth = 40, bool barActive = true) : kind(k) {
        rig.rt.beginBatch();
        SceneObject& cam = rig.rt.createObject("Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 1.6f, 0});
        rig.rt.endBatch();
        switch (k) {
            case Owner::Turret: {
                auto& t = rig.addTurret({3, 0.5f, 3}, [&](Corvane::Turret& t) {
                    t._turretHealth.Health = startingHealth;
                    t.rotationSpeed = 0;
                });
                owner = &t.object();
                hurt = [&t](int d) { t.takeHitDamage(d, nullptr); };
                break;
            }
            case Owner::Prop: {
                auto& p = testsupport::addCrate(rig.rt, {3, 0.5f, 3},
                                                [&](Corvane::DestructibleProps& p) { p.Health = startingHealth; });
                owner = &p.object();
                hurt = [&p](int d) { p.OnDamage(d); };
                break;
            }
            case Owner::Combatant: {
                auto& c = rig.addCombatant({3, 1, 3});
                // Set after creation rather than in a setup callback as for the other two kinds,
                // but still before the bar exists, so the bar's first reading is startingHealth.
                c.Health.Health = startingHealth;
                owner = &c.object();
                hurt = [&c](int d) { c.Health.onDamage(d); };
                break;
            }
            case Owner::Nothing: {
                owner = &rig.rt.createObject("Post");
                owner->setPosition({3, 0, 3});
                // Does nothing, so hurt stays callable for this kind too; an empty std::function
                // would throw when called.
                hurt = [](int) {};
                break;
            }
        }
        // The group, the bar and the slider child are built in one batch, so the hierarchy is
        // complete before the step below runs.
        rig.rt.beginBatch();
        SceneObject& b = rig.rt.createObject("Bar", owner.get());
        b.setLocalPosition({0, 2, 0});
        // Set before the components are added, so an inactive bar is inactive from the outset and
        // not switched off after it has started.
        b.setActive(barActive);
        auto& g = b.addComponent<CanvasGroup>();
        g.setAlpha(0.0f);
        group = &g;
        bar = &b.addComponent<Healthbar>();
        slider = &rig.rt.createObject("Slider", &b).addComponent<Slider>();
        rig.rt.endBatch();
        rig.steps(1);  // the bar's start
    }
};

TEST(Healthbar, TakesTheStartingHealthAsMaximumAndRegistersWithItsOwner) {
    for (Owner k : {Owner::Turret, Owner::Prop, Owner::Combatant}) {
        BarScene s(k, 40);
        EXPECT_EQ(s.slider->maxValue(), 40.0f) << nameOf(k);
        EXPECT_EQ(s.slider->value(), 40.0f) << nameOf(k);
        EXPECT_EQ(s.bar->mainCamera.get(), s.rig.rt.mainCamera());
        // Each kind keeps its bar reference in a different field, so the lookup differs by owner.
        // It stays null if no branch applies, and the comparison below then fails.
        Component* registered = nullptr;
        if (k == Owner::Turret) registered = s.owner->getComponent<Corvane::Turret>()->_turretHealth.healthBar.get();
        if (k == Owner::Prop) registered = s.owner->getComponent<Corvane::DestructibleProps>()->healthBar.get();
        if (k == Owner::Combatant)
            registered = s.owner->getComponent<Corvane::ShooterAIStateManager>()->Health.healthBar.get();
        EXPECT_EQ(registered, s.bar.get()) << nameOf(k);
    }
}

// A step is 0.02 s. The group is opaque right after the hit, before any step has run. After 4
// steps (0.08 s) the slider must lie strictly between 40 and 30, which rules out a jump, and after
// 14 steps (0.28 s) it has settled on 30.
TEST(Healthbar, AHitShowsTheBarAndEasesTheSliderToTheNewHealth) {
    for (Owner k : {Owner::Turret, Owner::Prop, Owner::Combatant}) {
        BarScene s(k, 40);
        s.hurt(10);
        EXPECT_EQ(s.group->alpha(), 1.0f) << nameOf(k);
        s.rig.steps(4);
        EXPECT_LT(s.slider->value(), 40.0f) << nameOf(k);
        EXPECT_GT(s.slider->value(), 30.0f) << nameOf(k);
        s.rig.steps(10);
        EXPECT_NEAR(s.slider->value(), 30.0f, 0.01f) << nameOf(k);
    }
}

TEST(Healthbar, AHitLeavingOneKeepsTheBarOneLeavingZeroRemovesItAfterTheAnimation) {
    // The damages straddle zero for each kind: 40 - 39 leaves 1 and the bar stays, 40 - 40 leaves
    // 0 and the bar goes.
    struct Case {
        Owner kind;
        int damage;
        bool removed;
    };
    for (Case c : {Case{Owner::Turret, 39, false}, Case{Owner::Turret, 40, true}, Case{Owner::Prop, 39, false},
                   Case{Owner::Prop, 40, true}, Case{Owner::Combatant, 39, false}, Case{Owner::Combatant, 40, true}}) {
        BarScene s(c.kind, 40);
        s.hurt(c.damage);
        s.rig.steps(9);  // 0.18 s: still easing
        EXPECT_TRUE(s.bar) << nameOf(c.kind) << " " << c.damage;
        // The two checks bracket the removal: the bar still exists after 9 steps and is gone after
        // 12, so it outlives the hit but not the easing.
        s.rig.steps(3);  // 0.24 s
        EXPECT_EQ(!s.bar, c.removed) << nameOf(c.kind) << " " << c.damage;
    }
}

TEST(Healthbar, AnInactiveBarIsNotAnimated) {
    for (Owner k : {Owner::Turret, Owner::Prop, Owner::Combatant}) {
        BarScene s(k, 40, false);
        // The same 40 damage removes an active bar within 12 steps. Here 20 steps pass and the bar
        // is still there, unseen and with no routine started.
        s.hurt(40);
        s.rig.steps(20);
        EXPECT_TRUE(s.bar) << nameOf(k);
        EXPECT_EQ(s.group->alpha(), 0.0f) << nameOf(k);
        EXPECT_EQ(s.bar->runningRoutineCount(), 0u);
    }
}

TEST(Healthbar, ABarUnderNoneOfTheOwnersNeverAnimates) {
    BarScene s(Owner::Nothing);
    // Called directly because hurting this owner does nothing. The group staying at 0 shows that
    // StartLerp itself gives up when there is no health to read.
    s.bar->StartLerp();
    s.rig.steps(20);
    EXPECT_EQ(s.group->alpha(), 0.0f);
    EXPECT_TRUE(s.bar);
    EXPECT_EQ(s.slider->value(), 0.0f);  // never given a health
}

TEST(Healthbar, AnOwnerGoneDuringTheAnimationCountsAsZeroAndRemovesTheBar) {
    // The turret's death removes the Turret whose record the bar reads.
    BarScene s(Owner::Turret, 40);
    // Five damage leaves 35, which would normally keep the bar. The turret component is then
    // destroyed 0.04 s into the easing, so the removal can only come from the missing owner.
    s.hurt(5);
    s.rig.steps(2);
    s.rig.rt.destroy(*s.owner->getComponent<Corvane::Turret>());
    s.rig.steps(15);
    EXPECT_FALSE(s.bar);
    // A turret killed outright: the kill removes the component while its bar still eases.
    BarScene k(Owner::Turret, 40);
    // Damage beyond the 40 health must end the same way as an exact kill.
    k.hurt(50);
    k.rig.steps(15);
    EXPECT_FALSE(k.bar);
    EXPECT_TRUE(k.owner);  // the base model stays
}

TEST(Healthbar, FacesTheCameraEveryFrame) {
    BarScene s(Owner::Combatant);
    SceneObject* cam = s.rig.rt.mainCamera();
    // Reads both positions at every call, so it measures the angle between the bar's forward axis
    // and the direction to the camera as they stand at that moment.
    auto facing = [&] { return angle(s.bar->object().forward(), cam->position() - s.bar->object().position()); };
    EXPECT_LT(facing(), 0.5f);
    // A bar turned only once at its start would pass the first check and fail after this move.
    cam->setPosition({6, 3, -2});
    s.rig.steps(1);
    EXPECT_LT(facing(), 0.5f);
}

}  // namespace
