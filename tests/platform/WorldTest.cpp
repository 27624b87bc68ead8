/*
 * Checks that a World is a view onto its Runtime and holds no state of its own. The fixture builds
 * a small scene through the runtime; the tests then act on one side and look at the other,
 * covering lookups, clocks, random numbers, log, layers, cloning, destruction, scene loads and
 * services. Destroying and loading are requests that a tick carries out, so those tests check the
 * result after ticking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/Stats.h"
#include "platform/World.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Marker : Component {
    int value = 0;
    PLATFORM_TYPE(Marker) { FIELD(value); }
};
struct Other : Component {
    PLATFORM_TYPE(Other) {}
};

// Root (active) with Child (inactive), Sibling tagged "Enemy", both carrying a Marker, a
// "MainCamera", and a resource template.
struct WorldScene : ::testing::Test {
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    Runtime rt;
    World& world = rt.world();
    SceneObject& root = rt.createObject("Root");
    SceneObject& child = rt.createObject("Child", &root);
    SceneObject& sibling = rt.createObject("Sibling");
    SceneObject& camera = rt.createObject("Camera");
    SceneObject& prefab = rt.createObject("Prefab", &rt.resources());
    WorldScene() {
        rt.registry().add<Marker>();
        rt.registry().add<Other>();
        // Switched off before its Marker is added, so a type lookup that ignored the active state
        // would return this Marker with value 1 and not the sibling's.
        child.setActive(false);
        child.addComponent<Marker>().value = 1;  // first in creation order, but inactive
        sibling.setTag("Enemy");
        sibling.addComponent<Marker>().value = 7;
        camera.setTag("MainCamera");
    }
};

TEST_F(WorldScene, FindsWhatTheRuntimeFinds) {
    struct Query {
        const char* name;
        std::function<const void*(const World&)> viaWorld;
        std::function<const void*(const Runtime&)> viaRuntime;
        // Results are compared by address, which lets one table hold objects and components; a
        // null pointer means that nothing may be found.
        const void* expected;
    };
    const Query queries[] = {
        {"find active", [](const World& w) { return w.find("Sibling"); },
         [](const Runtime& r) { return r.find("Sibling"); }, &sibling},
        {"find skips inactive", [](const World& w) { return w.find("Child"); },
         [](const Runtime& r) { return r.find("Child"); }, nullptr},
        {"by path sees inactive", [](const World& w) { return w.findByPath("Root/Child"); },
         [](const Runtime& r) { return r.findByPath("Root/Child"); }, &child},
        {"by tag", [](const World& w) { return w.findWithTag("Enemy"); },
         [](const Runtime& r) { return r.findWithTag("Enemy"); }, &sibling},
        {"main camera", [](const World& w) { return w.mainCamera(); }, [](const Runtime& r) { return r.mainCamera(); },
         &camera},
        {"by type", [](const World& w) { return w.findObjectOfType<Marker>(); },
         [](const Runtime& r) { return r.findObjectOfType<Marker>(); }, sibling.getComponent<Marker>()},
        {"resource", [](const World& w) { return w.resource("Prefab"); },
         [](const Runtime& r) { return r.resource("Prefab"); }, &prefab},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.viaWorld(world), q.expected);
        EXPECT_EQ(q.viaRuntime(rt), q.expected);
    }
    EXPECT_EQ(world.findAllWithTag("Enemy"), std::vector<SceneObject*>{&sibling});
    // Two Markers exist in the scene, but the one on the inactive child is not counted.
    EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 1u);
}

TEST_F(WorldScene, IsTheRuntimesOwnClocksGeneratorLogAndTables) {
    Component& c = sibling.addComponent<Other>();
    EXPECT_EQ(&c.world(), &world);
    EXPECT_EQ(&sibling.world(), &world);

    rt.tick(kFrame);
    rt.tick(kFrame);
    EXPECT_EQ(world.time().frameCount(), 2u);
    EXPECT_DOUBLE_EQ(world.time().now(), rt.time().now());
    world.time().setScale(0.5f);
    EXPECT_FLOAT_EQ(rt.time().scale(), 0.5f);

    // The twin gives the reference sequence. The world takes the first number and the runtime the
    // second; if the world had a generator of its own, the runtime's draw would be the first
    // number again and the second check would fail.
    Runtime twin;  // the same seed: the world draws from the runtime's one sequence
    EXPECT_EQ(world.random().next(), twin.random().next());
    EXPECT_EQ(rt.random().next(), twin.random().next());

    world.log().info("from the game");
    EXPECT_TRUE(rt.log().contains("from the game"));
    EXPECT_EQ(world.layers().number("Default"), rt.layers().number("Default"));
}

TEST_F(WorldScene, CreatesClonesAndDestroys) {
    SceneObject& made = world.createObject("Made", &root);
    EXPECT_EQ(rt.findByPath("Root/Made"), &made);

    // An earlier component on its way out is not copied: the clone must still return the copy's
    // Marker, not whatever sits at the original's index.
    SceneObject& holder = rt.createObject("Holder");
    // The holder ends up with Other at index 0, Marker at 1 and Other at 2. With the first one
    // left out, the copy has Marker at 0 and Other at 1, so reusing index 1 would yield an Other.
    Other& leaving = holder.addComponent<Other>();
    Marker& marker = holder.addComponent<Marker>();
    holder.addComponent<Other>();
    marker.value = 7;
    leaving.destroy();
    Marker& copy = world.clone(marker);
    SceneObject& copied = copy.object();
    EXPECT_NE(&copied, &holder);
    EXPECT_EQ(&copy, copied.getComponent<Marker>());
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(copied.name(), std::string("Holder") + kCloneSuffix);
    EXPECT_EQ(copied.components().size(), 2u);

    // The overload that takes an object returns the new object, placed at the given position,
    // where the one that takes a component returns the matching component.
    SceneObject& placed = world.clone(sibling, Vec3{1, 2, 3}, Quat{});
    EXPECT_EQ(placed.position(), (Vec3{1, 2, 3}));

    world.destroy(made);
    // Given a component, destroy removes just that component, while the call above removes a whole
    // object.
    world.destroy(copy);
    rt.tick(kFrame);
    EXPECT_EQ(rt.findByPath("Root/Made"), nullptr);
    EXPECT_EQ(copied.getComponent<Marker>(), nullptr) << "the component went, its object stays";
}

TEST_F(WorldScene, LoadsScenesByNameAndIndexAtTheEndOfTheFrame) {
    rt.catalogue().add({"First", 0, "first.json"});
    rt.catalogue().add({"Second", 1, "second.json"});
    // Records the order in which scenes are really built, apart from what the load calls return.
    std::vector<std::string> built;
    rt.setSceneBuilder([&built](Runtime&, const SceneEntry& e) {
        built.push_back(e.name);
        return true;
    });
    // Has to come before the first load; the camera is part of the level and would go with it, as
    // Sibling does.
    world.keepAlive(camera);

    ASSERT_TRUE(world.loadScene("Second"));
    EXPECT_TRUE(built.empty()) << "a load waits for the end of the frame";
    rt.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Second");
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.find("Sibling"), nullptr) << "the level's objects went with it";
    EXPECT_EQ(world.mainCamera(), &camera) << "a kept object stays";

    // The number is the index given in the catalogue entry, so 0 picks First even though Second
    // was loaded before it.
    ASSERT_TRUE(world.loadScene(0));
    rt.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "First");
    EXPECT_EQ(built, (std::vector<std::string>{"Second", "First"}));

    // A name or index that the catalogue lacks is refused at once with false, with no need for a
    // tick.
    EXPECT_FALSE(world.loadScene("Missing"));
    EXPECT_FALSE(world.loadScene(9));
    world.quit();
    EXPECT_TRUE(rt.quitRequested());
}

TEST(World, FindsTheServicesInstalledInItsRuntime) {
    Runtime rt;
    EXPECT_EQ(rt.world().findService<Stats>(), nullptr);
    Stats& stats = rt.install<Stats>();
    EXPECT_EQ(rt.world().findService<Stats>(), &stats);
    // Adds through the world and reads back through the installed object, which shows that both
    // are one instance.
    rt.world().service<Stats>().add("kills", 2);
    EXPECT_DOUBLE_EQ(stats.get("kills"), 2.0);

    Runtime other;
    EXPECT_EQ(other.world().findService<Stats>(), nullptr) << "services belong to one runtime";
}

}  // namespace
