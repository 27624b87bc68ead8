/*
 * Checks how the state hub turns player and weapon state into the radius of a trigger sphere under
 * the player, and which manager the shared Instance handles point to. The fixture builds one
 * runtime holding a tagged player and a managers object. Most tests write the hub, ammo and
 * inventory fields directly, advance one physics step, and read the radius back or count the
 * contacts it causes. The handle tests create and destroy managers instead, and the last test
 * calls the radius rule with no runtime at all.
 */
#include <gtest/gtest.h>

#include "support/GameScene.h"
#include "platform/physics/Colliders.h"

using namespace platform;
using namespace Corvane;
using testsupport::GameScene;

namespace {

// Counts the contacts a listener (a trigger sphere on a kinematic body, like a zombie sensor)
// receives from the awareness sensor.
struct Ear : Component {
    int enters = 0, leaves = 0;
    // compareTag yields a bool that adds as 0 or 1, so contacts with colliders under another tag
    // leave the count unchanged.
    void onTriggerEnter(Collider& other) override { enters += other.object().compareTag(kAwarenessTag); }
    void onTriggerLeave(Collider& other) override { leaves += other.object().compareTag(kAwarenessTag); }
};

// The hub alone with its managers: no controller overwrites the published states.
struct AwarenessScene : ::testing::Test {
    // Members initialise in declaration order, so rt must stay first. The player is tagged before
    // the hub is added because the sensor is expected under the player before a single step has
    // run.
    Runtime rt{testsupport::standardSettings()};
    SceneObject& player = tagged(rt.createObject("Player"));
    SceneObject& managers = rt.createObject("Managers");
    gc_AmmoManager& ammo = managers.addComponent<gc_AmmoManager>();
    Inventory& inventory = managers.addComponent<Inventory>();
    gc_StateManager& hub = managers.addComponent<gc_StateManager>();

    // Returns the object it was given, so the tag can be set inside the member initialiser of
    // player.
    static SceneObject& tagged(SceneObject& o) {
        o.setTag("Player");
        return o;
    }
    void step() { rt.tick(rt.time().fixedStep()); }  // one physics step per tick
};

// No step runs here: the sensor, its layer and tag, and the hub's Instance must be in place as
// soon as the component has been added.
TEST_F(AwarenessScene, SensorIsAZeroTriggerSphereOnLayer13UnderThePlayer) {
    SceneObject* sensor = hub.sensorCollider.get();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->name(), "Awareness Sensor");
    EXPECT_EQ(sensor->parent(), &player);
    EXPECT_EQ(sensor->layer(), 13);
    EXPECT_EQ(sensor->tag(), "AwarenessTrigger");
    EXPECT_EQ(sensor->localPosition(), Vec3{});
    auto* sphere = sensor->getComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(sphere->radius, 0.0f);
    EXPECT_EQ(gc_StateManager::Instance.get(), &hub);
}

TEST_F(AwarenessScene, RadiusIsZeroExceptRunningWithoutFiringOrFiringALoadedWeapon) {
    struct Row {
        PlayerStates player;
        WeaponState weapon;
        bool reloading, equipping;
        int ammo;
        bool inventoryOpen;
        float expected;
    };
    // Two different non-zero radii, so a wrong result also shows which branch was taken.
    const float run = 3.0f, shoot = 7.0f;
    // Firing outranks running. Running while firing 5 rounds gives 7, not 3, and with the
    // inventory open it gives 0 rather than falling back to 3. Reloading, equipping and the
    // inventory silence shots but leave the running radius alone.
    const Row rows[] = {
        {PlayerStates::Running, WeaponState::Idle, false, false, 0, false, run},
        {PlayerStates::Running, WeaponState::Idle, false, false, 0, true, run},  // no inventory test here
        {PlayerStates::Running, WeaponState::Reloading, true, false, 0, false, run},
        {PlayerStates::Running, WeaponState::Firing, false, false, 5, false, shoot},
        {PlayerStates::Walking, WeaponState::Firing, false, false, 5, false, shoot},
        {PlayerStates::Idle, WeaponState::Firing, false, false, 5, true, 0.0f},  // inventory open
        {PlayerStates::Running, WeaponState::Firing, false, false, 5, true, 0.0f},
        {PlayerStates::Idle, WeaponState::Firing, true, false, 5, false, 0.0f},
        {PlayerStates::Idle, WeaponState::Firing, false, true, 5, false, 0.0f},
        {PlayerStates::Idle, WeaponState::Firing, false, false, 0, false, 0.0f},   // empty magazine
        {PlayerStates::Idle, WeaponState::Firing, false, false, -1, false, shoot},  // only 0 counts as empty
        {PlayerStates::Walking, WeaponState::Idle, false, false, 5, false, 0.0f},
        {PlayerStates::Crouching, WeaponState::Idle, false, false, 5, false, 0.0f},
        {PlayerStates::Jumping, WeaponState::Reloading, false, false, 5, false, 0.0f},
    };
    hub.radiusWhileRunning = run;
    hub.radiusWhileShooting = shoot;
    // The rows share one hub, so each row writes all six inputs; a field left out would keep the
    // previous row's value.
    for (const Row& r : rows) {
        hub.currentPlayerState = r.player;
        hub.currentWeaponState = r.weapon;
        ammo.isReloading = r.reloading;
        ammo.isEquipping = r.equipping;
        ammo.currentWeaponCurrentAmmo = r.ammo;
        inventory.inventoryIsOpen = r.inventoryOpen;
        step();
        EXPECT_FLOAT_EQ(hub.sensorRadius, r.expected) << "row " << (&r - rows);
        // The hub's own number and the collider that makes the contacts must agree.
        EXPECT_FLOAT_EQ(hub.sensorSphere()->radius, r.expected) << "row " << (&r - rows);
    }
}

TEST_F(AwarenessScene, ZeroThenFinalWriteInOneStepRaisesNoContact) {
    SceneObject& zombie = rt.createObject("Zombie Sensor");
    // With the player at the origin, the listener's sphere of radius 0.5 spans 1.5 to 2.5 along x:
    // clear of a zero radius and wholly inside a radius of 3.
    zombie.setPosition({2.0f, 0, 0});  // inside the running radius
    zombie.addComponent<Rigidbody>().isKinematic = true;
    auto& ear = zombie.addComponent<Ear>();
    auto& sphere = zombie.addComponent<SphereCollider>();
    sphere.setTrigger(true);
    sphere.setRadius(0.5f);
    hub.radiusWhileRunning = 3.0f;

    // A baseline step with the sensor still at zero, so the enter counted later can come only from
    // running.
    step();
    EXPECT_EQ(ear.enters, 0);
    hub.currentPlayerState = PlayerStates::Running;
    // If the passing zero counted as a change, these twenty steps would raise repeated leaves and
    // enters instead of a single enter.
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(ear.enters, 1) << "each step writes 0 then the radius; only the final radius counts";
    EXPECT_EQ(ear.leaves, 0);
    hub.currentPlayerState = PlayerStates::Walking;
    step();
    step();
    EXPECT_EQ(ear.leaves, 1);
}

TEST_F(AwarenessScene, InstanceReadsAsNoneOnceDestroyed) {
    ASSERT_TRUE(gc_StateManager::Instance);
    ASSERT_TRUE(gc_AmmoManager::Instance);
    ASSERT_TRUE(Inventory::Instance);
    managers.destroy();
    // The handles are read after a step, so the test does not settle whether they clear inside
    // destroy() or during the next tick.
    step();
    EXPECT_FALSE(gc_StateManager::Instance);
    EXPECT_FALSE(gc_AmmoManager::Instance);
    EXPECT_FALSE(Inventory::Instance);
}

TEST_F(AwarenessScene, TheLastManagerCreatedIsTheScenesInstanceUntilItGoes) {
    auto& powerups = managers.addComponent<PowerupsManager>();
    ASSERT_EQ(PowerupsManager::Instance.get(), &powerups);
    SceneObject& more = rt.createObject("More Managers");
    auto& hub2 = more.addComponent<gc_StateManager>();
    auto& ammo2 = more.addComponent<gc_AmmoManager>();
    auto& inventory2 = more.addComponent<Inventory>();
    auto& powerups2 = more.addComponent<PowerupsManager>();
    // Run once while both sets exist and once after the older set is gone; the label tells which
    // of the two failed.
    auto newerInCharge = [&](const char* when) {
        EXPECT_EQ(gc_StateManager::Instance.get(), &hub2) << when;
        EXPECT_EQ(gc_AmmoManager::Instance.get(), &ammo2) << when;
        EXPECT_EQ(Inventory::Instance.get(), &inventory2) << when;
        EXPECT_EQ(PowerupsManager::Instance.get(), &powerups2) << when;
    };
    newerInCharge("after creation");
    // Tearing down an older manager must not clear a handle that already points to a newer one. An
    // unconditional reset on destruction would fail here.
    managers.destroy();
    step();
    newerInCharge("after the older ones went away");
    more.destroy();
    step();
    EXPECT_FALSE(gc_StateManager::Instance);
    EXPECT_FALSE(gc_AmmoManager::Instance);
    EXPECT_FALSE(Inventory::Instance);
    EXPECT_FALSE(PowerupsManager::Instance);
}

// Both hubs live on, so the player ends up with two separate sensor objects; the newer hub does
// not adopt the first one's.
TEST_F(AwarenessScene, ASecondHubMakesItsOwnSensorAndTakesOver) {
    auto& second = rt.createObject("More Managers").addComponent<gc_StateManager>();
    EXPECT_EQ(gc_StateManager::Instance.get(), &second);
    ASSERT_TRUE(second.sensorCollider);
    EXPECT_NE(second.sensorCollider.get(), hub.sensorCollider.get());
    EXPECT_EQ(second.sensorCollider->parent(), &player);
}

// The same input record is changed step by step, and fields not set keep their defaults. The
// default ammo counts as empty, so switching to Firing drops the radius from 3 to 0, and one round
// raises it to 9.
TEST(AwarenessRule, PureRuleMatchesTheStepRule) {
    AwarenessInputs in;
    in.radiusWhileRunning = 3;
    in.radiusWhileShooting = 9;
    in.playerState = PlayerStates::Running;
    EXPECT_FLOAT_EQ(awarenessRadius(in), 3);
    in.weaponState = WeaponState::Firing;
    EXPECT_FLOAT_EQ(awarenessRadius(in), 0) << "firing an empty weapon while running is silent";
    in.currentAmmo = 1;
    EXPECT_FLOAT_EQ(awarenessRadius(in), 9);
}

}  // namespace
