/*
 * Checks how a static SceneInstance slot follows components that enter it when created and leave
 * it when destroyed. The tests put Hub components on objects of a Runtime, then destroy or replace
 * them and tick, because destruction and scene loads take effect at the end of a frame. The slot
 * is static, so tests and runtimes share it, while a log belongs to one runtime; reading both
 * tells a reported clash from a quiet takeover.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/SceneInstance.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Hub : Component {
    static inline SceneInstance<Hub> Instance;
    void onCreate() override { Instance.set(*this); }
    // Passes itself, so that the end of an older hub can be told from the end of the current one;
    // a plain reset would drop the newer hub.
    void onDestroy() override { Instance.clear(*this); }
    PLATFORM_TYPE(Hub) {}
};

const char* const kSecondHubLine =
    "Hub: a second instance on \"Hub B\" while the one on \"Hub A\" is alive; the newer one is Instance";

// Counts errors of any wording, so a test also notices an error other than the expected line.
int errorLines(Runtime& rt) {
    int n = 0;
    for (const LogLine& l : rt.log().captured())
        if (l.level == LogLevel::Error) ++n;
    return n;
}

struct SceneInstanceTest : ::testing::Test {
    Runtime rt;  // Hub is not registered: the error line names the type all the same
    Hub& hubOn(const char* name) { return rt.createObject(name).addComponent<Hub>(); }
};

TEST_F(SceneInstanceTest, ASecondLiveInstanceLogsAnErrorAndTheNewerOneTakesOver) {
    Hub& a = hubOn("Hub A");
    EXPECT_EQ(Hub::Instance.get(), &a);
    EXPECT_EQ(errorLines(rt), 0) << "the first instance is no error";

    Hub& b = hubOn("Hub B");
    EXPECT_EQ(Hub::Instance.get(), &b);
    EXPECT_EQ(rt.log().count(kSecondHubLine), 1);
    EXPECT_EQ(errorLines(rt), 1);

    // The older one going away leaves the newer one in place.
    a.object().destroy();
    rt.tick(kFrame);
    EXPECT_EQ(Hub::Instance.get(), &b);
    b.object().destroy();
    rt.tick(kFrame);
    EXPECT_FALSE(Hub::Instance);
    EXPECT_EQ(Hub::Instance.get(), nullptr);
}

TEST_F(SceneInstanceTest, ReadsAsNoneOnceDestroyedHoweverItGoes) {
    struct Case {
        const char* how;
        void (*destroy)(Runtime&, Hub&);
    };
    const Case cases[] = {
        {"object destroyed", [](Runtime&, Hub& h) { h.object().destroy(); }},
        {"component destroyed", [](Runtime&, Hub& h) { h.destroy(); }},
        {"destroyed through the world", [](Runtime&, Hub& h) { h.world().destroy(h.object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Hub& h = hubOn("Hub A");
        ASSERT_EQ(Hub::Instance.get(), &h);
        c.destroy(rt, h);
        EXPECT_TRUE(Hub::Instance) << "destruction waits for the end of the frame";
        rt.tick(kFrame);
        EXPECT_FALSE(Hub::Instance);
    }
    EXPECT_EQ(errorLines(rt), 0);
}

TEST_F(SceneInstanceTest, AReplacementOfOneOnItsWayOutIsNoError) {
    Hub& a = hubOn("Hub A");
    // The destruction is still pending when the second hub is created, so the order here is set by
    // b, tick, clear by a.
    a.object().destroy();
    Hub& b = hubOn("Hub B");
    EXPECT_EQ(Hub::Instance.get(), &b);
    rt.tick(kFrame);
    EXPECT_EQ(Hub::Instance.get(), &b) << "the old one's destruction does not clear the new one";
    EXPECT_EQ(errorLines(rt), 0);
}

TEST_F(SceneInstanceTest, AnInstanceOfAnotherRuntimeIsNoSecondInstance) {
    Runtime other;
    Hub& mine = hubOn("Hub A");
    EXPECT_EQ(Hub::Instance.get(), &mine);
    Hub& theirs = other.createObject("Hub B").addComponent<Hub>();
    EXPECT_EQ(Hub::Instance.get(), &theirs);
    // Both logs are summed, since the error could land in the log of either runtime.
    EXPECT_EQ(errorLines(rt) + errorLines(other), 0);
    other.destroy(theirs.object());
    other.tick(kFrame);
    // The slot does not fall back to the first runtime's hub, although nothing has destroyed that
    // one.
    EXPECT_FALSE(Hub::Instance);
}

TEST_F(SceneInstanceTest, AKeptAliveInstanceSurvivesSceneLoads) {
    int levelHubs = 0;
    rt.catalogue().add({"Level", 0, "level.json"});
    rt.catalogue().add({"Hubbed", 1, "hubbed.json"});
    rt.setSceneBuilder([&levelHubs](Runtime& r, const SceneEntry& e) {
        r.createObject("Ground");
        if (e.name == "Hubbed") {
            r.createObject("Hub B").addComponent<Hub>();
            ++levelHubs;
        }
        return true;
    });
    ASSERT_TRUE(rt.loadSceneNow(*rt.catalogue().byName("Level")));
    Hub& kept = hubOn("Hub A");
    // Without this the first load would destroy the hub together with the rest of the level.
    rt.keepAlive(kept.object());

    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(rt.loadScene("Level"));
        rt.tick(kFrame);
        EXPECT_EQ(Hub::Instance.get(), &kept) << "load " << load;
    }
    EXPECT_EQ(errorLines(rt), 0);

    // A level that brings its own while the kept one lives: reported, and the newer one rules.
    ASSERT_TRUE(rt.loadScene("Hubbed"));
    rt.tick(kFrame);
    ASSERT_EQ(levelHubs, 1);
    EXPECT_EQ(rt.log().count(kSecondHubLine), 1);
    ASSERT_TRUE(Hub::Instance);
    EXPECT_NE(Hub::Instance.get(), &kept);
    EXPECT_EQ(Hub::Instance->object().name(), "Hub B");
}

}  // namespace
