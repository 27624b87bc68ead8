/*
 * Pins down the settings a standard runtime starts with: layer numbers and names, which layer
 * pairs collide, and the default buttons and axes. Each test builds its own Runtime from the same
 * standard settings and compares what it finds with literal expected values. Two tests go further
 * than the tables: one runs physics steps to see which volumes a bullet reports, the other loads
 * levels one after another into a single runtime to see which input lists they replace.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ProjectSettings.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/level/LevelLoader.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/StandardRuntime.h"

using namespace platform;

namespace {

// Level files and the Parts' fixed numbers depend on these.
TEST(ProjectSettings, NamesTheGameLayersNextToTheRuntimesOwn) {
    Runtime rt(testsupport::standardSettings());
    // Entries left null stand for unnamed layers, which have to read back as an empty name.
    const char* names[kLayerCount] = {};
    names[0] = "Default";
    names[2] = "IgnoreRays";
    names[5] = "UI";
    const char* game[] = {"AwarenessTrigger", "Destination",     "Food",   "Arrival", "ZombieSensor",
                          "PlayerAwareness",  "ShooterAISensor", "Weapon", "Player",  "Zombie",
                          "ShooterAI",        "Projectile",      "Pickup"};
    // The game's layers fill 8 to 20 without a gap, in array order: Player at index 8 becomes
    // layer 16, Pickup at index 12 becomes layer 20. Inserting a name in the middle would shift
    // the numbers of those after it.
    for (int i = 0; i < 13; ++i) names[8 + i] = game[i];
    for (int layer = 0; layer < kLayerCount; ++layer)
        EXPECT_EQ(rt.layers().name(layer), names[layer] ? names[layer] : "") << "layer " << layer;
}

TEST(ProjectSettings, TheLayerMatrixKeepsTheGameRules) {
    Runtime rt(testsupport::standardSettings());
    const LayerTable& layers = rt.layers();
    const LayerMatrix& m = rt.service<PhysicsWorld>().layerMatrix();
    struct Pair {
        const char* a;
        const char* b;
        bool collides;
    };
    // Pairs not in this list are not checked here, so a new rule needs a row of its own.
    const Pair pairs[] = {
        {"ZombieSensor", "PlayerAwareness", true},
        {"ZombieSensor", "AwarenessTrigger", true},
        {"Zombie", "Arrival", true},
        {"Zombie", "Destination", true},
        {"Zombie", "Food", true},
        {"ZombieSensor", "Arrival", false},
        {"ZombieSensor", "Destination", false},
        {"ZombieSensor", "Food", false},
        {"ShooterAISensor", "PlayerAwareness", true},
        {"ShooterAISensor", "AwarenessTrigger", true},
        {"ShooterAISensor", "Player", true},
        {"ShooterAISensor", "Arrival", false},
        {"ShooterAISensor", "Destination", false},
        {"ShooterAI", "Arrival", true},
        {"Player", "Pickup", true},
        {"Player", "Default", true},
        {"Projectile", "Arrival", false},
        {"Projectile", "ZombieSensor", false},
        {"Projectile", "PlayerAwareness", false},
        {"Projectile", "AwarenessTrigger", false},
        {"Projectile", "ShooterAISensor", false},
        {"Projectile", "Zombie", true},
        {"Projectile", "Default", true},
        {"ZombieSensor", "ZombieSensor", false},
        {"ZombieSensor", "Zombie", false},
        {"ZombieSensor", "ShooterAISensor", false},
        {"ShooterAISensor", "ShooterAISensor", false},
        {"PlayerAwareness", "PlayerAwareness", false},
        {"AwarenessTrigger", "AwarenessTrigger", false},
        {"Projectile", "Destination", false},
        {"Projectile", "Food", false},
        {"Projectile", "Pickup", false},
        {"Projectile", "ShooterAI", true},
        {"Projectile", "Weapon", true},
        {"Projectile", "Projectile", true},  // a bullet can bring down a rocket
    };
    for (const Pair& p : pairs) {
        const int a = layers.number(p.a), b = layers.number(p.b);
        // A name without a layer number must stop the test here, because a negative number is no
        // index for the matrix.
        ASSERT_GE(a, 0) << p.a;
        ASSERT_GE(b, 0) << p.b;
        EXPECT_EQ(m.collides(a, b), p.collides) << p.a << " / " << p.b;
        EXPECT_EQ(m.collides(b, a), p.collides) << "symmetric: " << p.b << " / " << p.a;
    }
}

// A pooled bullet (a simulated body with a trigger sphere) goes back to its pool on the first
// trigger contact it gets, so it must get none from volumes that are no target.
TEST(ProjectSettings, ABulletMeetsOnlyWhatItCanHit) {
    // Records the name of each object whose trigger contact reaches the bullet. Targets are named
    // after their layer, so the recorded names can be compared with the layer column.
    struct Contacts : Component {
        std::vector<std::string> met;
        void onTriggerEnter(Collider& other) override { met.push_back(other.object().name()); }
    };
    struct Target {
        const char* layer;
        bool trigger;
        bool met;
    };
    const Target targets[] = {
        {"Pickup", true, false},  {"Destination", true, false},  {"Food", true, false},
        {"Arrival", true, false}, {"ZombieSensor", true, false}, {"AwarenessTrigger", true, false},
        {"Zombie", false, true},  {"ShooterAI", false, true},    {"Default", false, true},
    };
    Runtime rt(testsupport::standardSettings());
    // Without gravity the simulated bullets stay where they are placed, inside their volumes,
    // instead of falling during the steps.
    rt.service<PhysicsWorld>().setGravity({0, 0, 0});
    std::vector<Contacts*> bullets;
    float x = 0.0f;
    for (const Target& t : targets) {
        SceneObject& target = rt.createObject(t.layer);
        target.setLayer(rt.layers().number(t.layer));
        target.setPosition({x, 0, 0});
        auto& volume = target.addComponent<SphereCollider>();
        volume.radius = 1.0f;
        volume.isTrigger = t.trigger;

        SceneObject& bullet = rt.createObject("Bullet");
        bullet.setLayer(rt.layers().number("Projectile"));
        // The tip reaches at most 0.5 + 0.05 = 0.55 from the target's centre, well inside its
        // radius of 1, so the overlap exists from the start and the layer rules decide whether it
        // is reported. Neighbouring targets are 10 apart, so a bullet cannot touch another row's
        // volume.
        bullet.setPosition({x + 0.5f, 0, 0});
        bullet.addComponent<Rigidbody>().isKinematic = false;
        auto& tip = bullet.addComponent<SphereCollider>();
        tip.radius = 0.05f;
        tip.isTrigger = true;
        bullets.push_back(&bullet.addComponent<Contacts>());
        x += 10.0f;
    }
    // Ticks of one fixed step each give physics time to run and deliver the contacts.
    for (int i = 0; i < 3; ++i) rt.tick(rt.time().fixedStep());
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        const auto& met = bullets[i]->met;
        EXPECT_EQ(!met.empty(), targets[i].met) << "a bullet inside a " << targets[i].layer << " volume";
        // Catches a contact with something other than the bullet's own target, such as another
        // bullet.
        for (const auto& name : met) EXPECT_EQ(name, targets[i].layer);
    }
}

// The names the player's input record and the touch controls poll, with their desktop keys.
TEST(ProjectSettings, TheInputServiceStartsWithTheGamesButtonsAndAxes) {
    Runtime rt(testsupport::standardSettings());
    const InputConfig& c = rt.service<Input>().config();
    using Binding = std::tuple<std::string, KeyCode, KeyCode>;  // name, key (positive), alternate (negative)
    // Copied into tuples so that the lists compare as a whole: names, keys and order all count.
    std::vector<Binding> buttons, axes;
    for (const auto& b : c.buttons) buttons.emplace_back(b.name, b.key, b.altKey);
    for (const auto& a : c.axes) axes.emplace_back(a.name, a.positive, a.negative);
    const std::vector<Binding> expectedButtons = {
        {"Jump", KeyCode::Space, KeyCode::None},       {"Ironsight", KeyCode::Mouse1, KeyCode::None},
        {"Reload", KeyCode::R, KeyCode::None},         {"NextWeapon", KeyCode::E, KeyCode::None},
        {"PreviousWeapon", KeyCode::Q, KeyCode::None}, {"Inventory", KeyCode::I, KeyCode::Tab},
        {"Interaction", KeyCode::F, KeyCode::None},    {"Pause", KeyCode::Escape, KeyCode::P},
        {"ThrowItem", KeyCode::G, KeyCode::None},
    };
    // NextWeapon and PreviousWeapon appear both as buttons and as axes, on the same keys; the
    // mouse axes have no keys at all.
    const std::vector<Binding> expectedAxes = {
        {"Horizontal", KeyCode::D, KeyCode::A},
        {"Vertical", KeyCode::W, KeyCode::S},
        {"Mouse X", KeyCode::None, KeyCode::None},
        {"Mouse Y", KeyCode::None, KeyCode::None},
        {"Mouse ScrollWheel", KeyCode::None, KeyCode::None},
        {"NextWeapon", KeyCode::E, KeyCode::None},
        {"PreviousWeapon", KeyCode::Q, KeyCode::None},
    };
    EXPECT_EQ(buttons, expectedButtons);
    EXPECT_EQ(axes, expectedAxes);
}

// A level replaces only the lists its input section gives; the rest stays the game's, also on
// the next level without an input section.
TEST(ProjectSettings, LevelsStartFromTheGamesInputConfiguration) {
    struct Row {
        const char* level;
        std::size_t axes, buttons;
    };
    const Row rows[] = {
        {R"({"objects": []})", 7, 9},
        {R"({"input": {"buttons": [{"name": "Fire", "key": "Mouse0"}]}, "objects": []})", 7, 1},
        {R"({"input": {"axes": [{"name": "Turn", "positive": "E"}]}, "objects": []})", 1, 9},
    };
    // All rows share this runtime, in this order: the second leaves one button behind, so the nine
    // buttons after the third show that the game's list came back and was not carried over.
    Runtime rt(testsupport::standardSettings());
    for (const Row& r : rows) {
        const LevelLoadResult res = loadLevelText(rt, r.level, "level.json");
        ASSERT_TRUE(res.ok) << r.level;
        const InputConfig& c = rt.service<Input>().config();
        EXPECT_EQ(c.axes.size(), r.axes) << r.level;
        EXPECT_EQ(c.buttons.size(), r.buttons) << r.level;
    }
    const LevelLoadResult res = loadLevelText(rt, rows[0].level, "level.json");
    ASSERT_TRUE(res.ok);
    // A count cannot tell whose buttons these are, so the last one is checked by name; ThrowItem
    // ends the game's list of nine.
    EXPECT_EQ(rt.service<Input>().config().buttons.back().name, "ThrowItem") << "not the previous level's";
}

}  // namespace
