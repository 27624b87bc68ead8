// The projectile pool: filling at level start, lending out by name, taking back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "support/StandardRuntime.h"
#include "weapons/ProjectilesPooler.h"

using namespace platform;
using namespace Corvane;

namespace {

// A pooler with one pool per (name, size), each of its own template placed away from the origin
// and turned, so the copies' local zero pose shows.
struct PoolScene {
    // Declared first, so the runtime is built before the references below and destroyed after
    // them.
    Runtime rt{testsupport::standardSettings()};
    Ref<ProjectilesPooler> pooler;
    Ref<SceneObject> poolerObject;

    // Templates are gathered in the order of the pools, so one index pairs each name and size with
    // its template. The list must be complete before the closing tick, which fills the pools from
    // it.
    explicit PoolScene(const std::vector<std::pair<std::string, int>>& pools) {
        rt.log().setCapture(true);
        std::vector<SceneObject*> templates;
        for (const auto& [name, size] : pools) {
            SceneObject& t = rt.createObject(name + " Template", &rt.levelTemplates());
            t.setLocalPosition({4, 5, 6});
            t.setLocalEulerAngles({0, 30, 0});
            templates.push_back(&t);
        }
        rt.beginBatch();
        SceneObject& o = rt.createObject("Projectiles");
        // Away from the origin, so a copy at local zero cannot be mistaken for one at world zero.
        o.setPosition({1, 2, 3});
        poolerObject = &o;
        auto& p = o.addComponent<ProjectilesPooler>();
        for (std::size_t i = 0; i < pools.size(); ++i) {
            Pool entry;
            entry.ProjectileName = pools[i].first;
            entry.ProjectilePrefab = templates[i];
            entry.PoolSize = pools[i].second;
            p.projectilePool.push_back(entry);
        }
        pooler = &p;
        rt.endBatch();
        rt.tick(testsupport::kFrame);  // start: the pools are filled
    }
    // The default identity rotation does not turn the object to identity; it means that the object
    // keeps the rotation it has.
    SceneObject* spawn(const std::string& name, Quat rotation = Quat::identity()) {
        return pooler->SpawnFromPool(name, {7, 8, 9}, rotation);
    }
    // Counts the queue itself. An unknown name gives -1, which keeps it apart from an existing
    // pool that is empty and gives 0.
    int idle(const std::string& name) const {
        const PoolQueue* q = pooler->queueNamed(name);
        return q ? static_cast<int>(q->queue.size()) : -1;
    }
};

TEST(ProjectilePool, FillsEachPoolWithInactiveCopiesUnderThePoolerAtLocalZero) {
    PoolScene s({{"Bullet", 3}, {"Rocket", 2}});
    EXPECT_EQ(ProjectilesPooler::Instance.get(), s.pooler.get());
    ASSERT_EQ(s.pooler->PoolDictionary.size(), 2u);
    EXPECT_EQ(s.pooler->PoolDictionary[0].name, "Bullet");
    EXPECT_EQ(s.pooler->PoolDictionary[1].name, "Rocket");
    EXPECT_EQ(s.idle("Bullet"), 3);
    EXPECT_EQ(s.idle("Rocket"), 2);
    EXPECT_EQ(s.pooler->PoolDictionary[0].idle, 3);  // what a state dump shows
    // Three bullets and two rockets, all direct children of the pooler.
    ASSERT_EQ(s.poolerObject->children().size(), 5u);
    for (SceneObject* c : s.poolerObject->children()) {
        EXPECT_FALSE(c->activeSelf()) << c->name();
        // The templates stand at (4, 5, 6) turned by 30 degrees, so zero here shows that the
        // copies do not keep the template's pose.
        EXPECT_EQ(c->localPosition(), Vec3::zero()) << c->name();
        EXPECT_EQ(c->localRotation(), Quat::identity()) << c->name();
    }
}

TEST(ProjectilePool, LendsTheOldestIdleCopyActivatedAtThePositionAndKeepsItUnderThePooler) {
    PoolScene s({{"Bullet", 3}});
    // A copy of the child list in creation order, which is also the order in which a freshly
    // filled pool lends.
    const std::vector<SceneObject*> made = s.poolerObject->children();
    SceneObject* first = s.spawn("Bullet");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, made[0]);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->position(), Vec3(7, 8, 9));
    EXPECT_EQ(first->parent(), s.poolerObject.get());
    EXPECT_EQ(s.idle("Bullet"), 2);
    EXPECT_EQ(s.spawn("Bullet"), made[1]);
    // First in, first out: handed back in the order c, b(second), a(first) after the third.
    SceneObject* third = s.spawn("Bullet");
    // All three are out by now, so the order of return alone decides the next loans. It differs
    // from the creation order, and a last-in, first-out pool would lend the third one first.
    s.pooler->AddBackToQueue(*made[1], "Bullet");
    s.pooler->AddBackToQueue(*first, "Bullet");
    s.pooler->AddBackToQueue(*third, "Bullet");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(s.spawn("Bullet"), made[1]);
    EXPECT_EQ(s.spawn("Bullet"), first);
    EXPECT_EQ(s.spawn("Bullet"), third);
}

// Both failures return null but log different messages. The third spawn from a pool of two must
// fail, as the pool does not grow on demand.
TEST(ProjectilePool, AnUnknownNameFindsNothingAndAnExhaustedPoolIsEmpty) {
    PoolScene s({{"Bullet", 2}});
    EXPECT_EQ(s.spawn("Rocket"), nullptr);
    EXPECT_EQ(s.rt.log().count("Nothing found"), 1);
    EXPECT_NE(s.spawn("Bullet"), nullptr);
    EXPECT_NE(s.spawn("Bullet"), nullptr);
    EXPECT_EQ(s.rt.log().count("Pool Empty"), 0);
    EXPECT_EQ(s.spawn("Bullet"), nullptr);
    EXPECT_EQ(s.rt.log().count("Pool Empty"), 1);
    EXPECT_EQ(s.rt.log().count("Nothing found"), 1);
}

TEST(ProjectilePool, TheIdentityRotationKeepsTheObjectsRotationAndAnyOtherIsTaken) {
    struct Case {
        const char* name;
        Quat requested;
        Vec3 expectedEuler;
    };
    const Quat turned = Quat::euler(0, 90, 0);
    const std::vector<Case> cases = {
        {"identity keeps the 45 degrees it had", Quat::identity(), {0, 45, 0}},
        {"another rotation is taken", turned, {0, 90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pool of one in a fresh scene makes sure the second spawn lends the very object that
        // was turned.
        PoolScene s({{"Bullet", 1}});
        SceneObject* o = s.spawn("Bullet");
        ASSERT_NE(o, nullptr);
        o->setRotation(Quat::euler(0, 45, 0));  // as it flew
        s.pooler->AddBackToQueue(*o, "Bullet");
        ASSERT_EQ(s.spawn("Bullet", c.requested), o);
        EXPECT_EQ(o->rotation(), Quat::euler(c.expectedEuler));
    }
}

// One copy stays idle while the other is lent and handed back twice, so the queue must hold 2 and
// not 3. If it held b, a, a, the first two spawns would still differ; it is the third, expected to
// be null, that would lend an object already in use.
TEST(ProjectilePool, AnObjectHandedBackTwiceIsQueuedOnceSoTwoSpawnsLendTwoObjects) {
    PoolScene s({{"Bullet", 2}});
    SceneObject* a = s.spawn("Bullet");
    ASSERT_NE(a, nullptr);
    s.pooler->AddBackToQueue(*a, "Bullet");
    s.pooler->AddBackToQueue(*a, "Bullet");  // a second contact in the same step
    EXPECT_EQ(s.idle("Bullet"), 2);
    SceneObject* x = s.spawn("Bullet");
    SceneObject* y = s.spawn("Bullet");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_NE(x, y);
    EXPECT_EQ(s.spawn("Bullet"), nullptr);
    // Idle in another pool counts as idle too.
    PoolScene two({{"Bullet", 1}, {"Rocket", 1}});
    SceneObject* r = two.spawn("Rocket");
    two.pooler->AddBackToQueue(*r, "Rocket");
    // The rocket already waits in its own pool, so handing it back as a bullet must leave both
    // queues at 1.
    two.pooler->AddBackToQueue(*r, "Bullet");
    EXPECT_EQ(two.idle("Bullet"), 1);
    EXPECT_EQ(two.idle("Rocket"), 1);
}

// The object is switched off but joins no queue, not even the one it came from, so the rocket pool
// stays one short.
TEST(ProjectilePool, AnObjectHandedBackUnderANameWithoutAPoolIsPutAwayWithAWarning) {
    PoolScene s({{"Rocket", 1}});
    SceneObject* r = s.spawn("Rocket");
    ASSERT_NE(r, nullptr);
    s.pooler->AddBackToQueue(*r, "Bullet");
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(s.idle("Rocket"), 0);
    bool warned = false;
    // Looks for both the warning level and the name in the text, which needs the log capture
    // turned on in PoolScene.
    for (const LogLine& l : s.rt.log().captured())
        warned |= l.level == LogLevel::Warning && l.text.find("no pool named \"Bullet\"") != std::string::npos;
    EXPECT_TRUE(warned);
}

// Each loan is returned before the next, so the queue goes round: loans 1, 4 and 7 get the same
// copy. After 100 loans exactly three distinct objects have been seen, and the runtime holds as
// many objects as before.
TEST(ProjectilePool, LendingAndReturningCreateNoObjects) {
    PoolScene s({{"Bullet", 3}});
    const std::size_t before = s.rt.allObjects().size();
    std::set<SceneObject*> seen;
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = s.spawn("Bullet");
        ASSERT_NE(o, nullptr);
        seen.insert(o);
        s.rt.tick(testsupport::kFrame);
        s.pooler->AddBackToQueue(*o, "Bullet");
    }
    EXPECT_EQ(s.rt.allObjects().size(), before);
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
