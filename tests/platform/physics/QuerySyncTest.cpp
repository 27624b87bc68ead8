// Queries see every pose change made before them in the frame, with no syncTransforms() call.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class QuerySync : public PhysicsScene {};

TEST_F(QuerySync, AQueryRightAfterAnEarlierOneSeesTheMovesBetweenThem) {
    // Each case is built `base` apart from the others; `to` is relative to it.
    struct Case {
        const char* what;
        Query query;
        std::function<SceneObject&(Vec3 base)> build;  // something at base
        std::function<void(SceneObject&, Vec3 base)> change;
        Vec3 to;
        // Expected result at base + to after the change. A case with `to` at zero asks whether the
        // object has left its old place.
        bool foundAfter;
    };
    auto staticBox = [&](Vec3 base) -> SceneObject& {
        auto& o = object("Box", base);
        box(o, {1, 1, 1});
        return o;
    };
    // The body takes this object out of the static world, so its cases use the plain ray and the
    // overlap but not the static query.
    auto kinematicSphere = [&](Vec3 base) -> SceneObject& {
        auto& o = object("Agent", base);
        body(o, true);
        sphere(o, 0.5f, false);
        return o;
    };
    // The root has no collider of its own; what moves is the parent, and the child's sensor has to
    // follow. The sensor is a trigger, which rays skip by default, so its case uses the overlap.
    auto sensorUnderParent = [&](Vec3 base) -> SceneObject& {
        auto& root = object("Zombie", base);
        auto& s = object("Sensor", base, 12, &root);
        sphere(s, 0.5f, true);
        return root;
    };
    // Six metres is well beyond the size of the shapes, so the old and the new place cannot both
    // be covered at once.
    auto teleport = [](SceneObject& o, Vec3 base) { o.setPosition(base + Vec3{6, 0, 0}); };
    const Case cases[] = {
        {"static box teleported, overlap", Query::Overlap, staticBox, teleport, {6, 0, 0}, true},
        {"static box teleported, ray", Query::Ray, staticBox, teleport, {6, 0, 0}, true},
        {"static box teleported, every hit", Query::RayAll, staticBox, teleport, {6, 0, 0}, true},
        {"static box teleported, static world", Query::RayStatic, staticBox, teleport, {6, 0, 0}, true},
        {"static box left, static world", Query::RayStatic, staticBox, teleport, {0, 0, 0}, false},
        {"kinematic body moved", Query::Ray, kinematicSphere, teleport, {6, 0, 0}, true},
        {"kinematic body left", Query::Overlap, kinematicSphere, teleport, {0, 0, 0}, false},
        {"child sensor follows its parent", Query::Overlap, sensorUnderParent, teleport, {6, 0, 0}, true},
        {"box scaled up reaches further",
         Query::Overlap,
         staticBox,
         [](SceneObject& o, Vec3) {
             // The unit box grows to 8 m along x and reaches 4 m to each side, so a probe at x = 3
             // is inside it. Unscaled it ended at 0.5.
             o.setLocalScale({8, 1, 1});
         },
         {3, 0, 0},
         true},
        {"box stretched and turned a quarter reaches along z",
         Query::Ray,
         staticBox,
         [](SceneObject& o, Vec3) {
             // The scale makes the box reach 3 m to each side along its own x axis, and the
             // quarter turn lays that axis along z. The probe at z = 2.5 is found only if both the
             // scale and the rotation arrive.
             o.setLocalScale({6, 1, 1});
             o.setRotation(Quat::euler(0, 90, 0));
         },
         {0, 0, 2.5f},
         true},
    };
    float z = 0;
    for (const Case& c : cases) {
        // The objects of earlier cases stay in the scene. Bases 20 m apart, starting at z = 20,
        // keep them out of reach of each other's probes.
        const Vec3 base{0, 0, z += 20};
        SceneObject& o = c.build(base);
        step();
        // For the cases that ask whether the object left, the probe is the base itself, so it must
        // be found before the change and missing after it.
        const bool atBase = c.to.x == 0 && c.to.z == 0;
        // This query comes first on purpose: the world has then already answered once since the
        // step, and the last query must still notice the move made in between.
        ASSERT_TRUE(finds(world(), c.query, base)) << c.what << ": the earlier query";
        EXPECT_EQ(finds(world(), c.query, base + c.to), atBase) << c.what << ": before the change";
        c.change(o, base);
        EXPECT_EQ(finds(world(), c.query, base + c.to), c.foundAfter) << c.what << ": right after the change";
    }
}

// Moves one object at a steady speed after the frame steps, as navigation moves its agents.
struct Walker : Service {
    SceneObject* agent = nullptr;
    float speed = 3.5f;
    void afterFrameSteps(float delta) override {
        // At 3.5 m/s and 60 frames a second the agent moves about 0.058 m a frame. That is far
        // above the allowed error of 0.001, so a ray that saw the previous frame's pose would fail
        // the test.
        if (agent) agent->setPosition(agent->position() + Vec3{speed * delta, 0, 0});
    }
};

// Casts a ray each frame in onFrame (the earlier query), before navigation moves the agent.
struct EarlyCaster : Component {
    bool enabledCasting = false;
    void onFrame() override {
        if (!enabledCasting) return;
        RaycastHit hit;
        // The result is ignored; the call is here just so that a query has been made in the frame
        // before the agent moves.
        runtime().service<PhysicsWorld>().raycast({0, 20, 0}, Vec3::down(), hit, 30);
    }
};

// A timed routine that ray-casts at the agent's sphere from its left every frame and keeps the
// worst distance between the hit and the sphere's present surface.
struct SightScan : Component {
    SceneObject* target = nullptr;
    float radius = 0.5f;
    float worstError = 0.0f;
    int hits = 0;
    Routine scan() {
        for (;;) {
            RaycastHit hit;
            const Vec3 from{-20, target->position().y, target->position().z};
            // The ray comes from x = -20 at the agent's own height, so it should meet the sphere
            // at its leftmost point, the centre's x minus the radius. A miss leaves the error as
            // it was, which is why hits are counted as well.
            if (runtime().service<PhysicsWorld>().raycast(from, Vec3::right(), hit, 100)) {
                ++hits;
                worstError = std::max(worstError, std::fabs(hit.point.x - (target->position().x - radius)));
            }
            co_await nextFrame();
        }
    }
};

TEST(QuerySyncInFrame, RoutinesSeeTheAgentWhereNavigationLeftItThisFrame) {
    // Both runs must give the same outcome: a query earlier in the frame must not freeze the poses
    // that later queries see.
    for (bool earlierQuery : {false, true}) {
        RuntimeSettings settings;
        settings.installServices = &installPhysicsServices;
        Runtime rt(settings);
        auto& walker = rt.install<Walker>();
        auto& agent = rt.createObject("Agent");
        agent.setPosition({0, 1, 0});
        agent.addComponent<Rigidbody>().isKinematic = true;
        agent.addComponent<SphereCollider>().radius = 0.5f;
        walker.agent = &agent;
        auto& eye = rt.createObject("Eye");
        eye.addComponent<EarlyCaster>().enabledCasting = earlierQuery;
        auto& scan = eye.addComponent<SightScan>();
        // The scan works out the surface from its own radius field, whose default of 0.5 has to
        // match the collider's radius set above.
        scan.target = &agent;
        scan.startRoutine(scan.scan());
        for (int i = 0; i < 60; ++i) rt.tick(1.0 / 60.0);  // frames with and without a physics step
        EXPECT_GT(agent.position().x, 3.0f) << "the agent walked";
        // One second of walking covers about 3.5 m. Of the 60 frames, one may pass without a hit.
        EXPECT_GE(scan.hits, 59) << "earlier query: " << earlierQuery;
        EXPECT_LT(scan.worstError, 1e-3f) << "earlier query: " << earlierQuery;
    }
}

}  // namespace
