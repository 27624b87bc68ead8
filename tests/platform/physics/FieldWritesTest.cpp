// Plain writes to collider fields (no setter) reach the world by the next physics step, or by the
// first query of the next frame, among many colliders that do not change, and also while other
// objects move or change every frame.
#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class FieldWrites : public PhysicsScene {};

// How the frame after the write goes.
enum class Then { Step, FrameWithoutStep };
// What else goes on in the scene meanwhile.
enum class Around { Still, AnotherObjectMoves, AnotherLayerChanges };

// Runs one table of writes in six modes, two kinds of frame by three kinds of surrounding
// activity. Each mode builds all the cases in one world, checks that every probe gives its
// "before" answer, does all the writes together, runs one frame and expects the "after" answers.
// The first check matters: without it, a probe that never changed its answer could pass unnoticed.
TEST_F(FieldWrites, APlainWriteCountsFromTheNextStepOrTheNextFramesFirstQuery) {
    struct Case {
        const char* what;
        // Returns the collider that write will later receive. The two must agree on its type,
        // since write casts it down without a check.
        std::function<Collider&(SceneObject&)> build;  // on an object at the case's base
        std::function<void(Collider&)> write;
        Query query;
        Vec3 at;  // relative to the base
        bool before, after;
        // Limits the probe to certain layers. The layer case looks at layer 5 only, so the box is
        // invisible before the write and found after it, without changing shape.
        LayerMask mask = kAllLayers;
    };
    auto unitBox = [&](SceneObject& o) -> Collider& { return box(o, {1, 1, 1}); };
    auto sphereOf = [&](float r) {
        // The radius is captured by value because sphereOf has returned by the time the builder
        // runs; a reference to r would then dangle.
        return [&, r](SceneObject& o) -> Collider& { return sphere(o, r, false); };
    };
    // Each probe lies between the old surface and the new one. A box of size 1 reaches 0.5 m from
    // its centre and one of size 6 reaches 3 m, so a probe at 2.5 misses before and hits after.
    // Shrinking to 0.2 brings the reach down to 0.1, which uncovers the probe at 0.4.
    const Case cases[] = {
        {"box size grows", unitBox, [](Collider& c) { static_cast<BoxCollider&>(c).size = {6, 1, 1}; },
         Query::Overlap, {2.5f, 0, 0}, false, true},
        {"box size shrinks", unitBox, [](Collider& c) { static_cast<BoxCollider&>(c).size = {0.2f, 1, 1}; },
         Query::Ray, {0.4f, 0, 0}, true, false},
        {"box centre moves", unitBox, [](Collider& c) { c.center = {4, 0, 0}; }, Query::Overlap, {4, 0, 0}, false,
         true},
        {"box centre moves, static world", unitBox, [](Collider& c) { c.center = {4, 0, 0}; }, Query::RayStatic,
         {0, 0, 0}, true, false},
        {"box becomes a trigger", unitBox, [](Collider& c) { c.isTrigger = true; }, Query::Ray, {0, 0, 0}, true,
         false},
        {"trigger becomes solid",
         [&](SceneObject& o) -> Collider& { return box(o, {1, 1, 1}, true); },
         [](Collider& c) { c.isTrigger = false; }, Query::RayStatic, {0, 0, 0}, false, true},
        {"sphere radius to 0", sphereOf(0.5f), [](Collider& c) { static_cast<SphereCollider&>(c).radius = 0; },
         Query::Overlap, {0, 0, 0}, true, false},
        {"sphere radius grows", sphereOf(0.5f), [](Collider& c) { static_cast<SphereCollider&>(c).radius = 3; },
         Query::Overlap, {2.5f, 0, 0}, false, true},
        {"capsule lies down along x",
         [&](SceneObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(); },
         [](Collider& c) {
             // Both fields have to arrive together: the height alone would leave the capsule
             // standing, and turning it without the height would leave it short of x = 2.5.
             auto& k = static_cast<CapsuleCollider&>(c);
             k.direction = 0;
             k.height = 6;
         },
         Query::Overlap, {2.5f, 0, 0}, false, true},
        {"capsule grows taller",
         [&](SceneObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 8; }, Query::Overlap, {0, 3.5f, 0}, false,
         true},
        {"capsule gets thinner",
         [&](SceneObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(); },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 0.1f; }, Query::Overlap, {0.3f, 0, 0}, true,
         false},
        {"object's layer changes", unitBox, [](Collider& c) { c.object().setLayer(5); }, Query::Overlap,
         {0, 0, 0}, false, true, layerBit(5)},
        {"part of a kinematic body grows",
         [&](SceneObject& o) -> Collider& {
             // The body shares the object with the box, which makes the box part of a kinematic
             // body and not a static collider.
             body(o, true);
             return box(o, {1, 1, 1});
         },
         [](Collider& c) { static_cast<BoxCollider&>(c).size = {6, 1, 1}; }, Query::Ray, {2.5f, 0, 0}, false, true},
        {"part of a kinematic body moves its centre",
         [&](SceneObject& o) -> Collider& {
             body(o, true);
             return box(o, {1, 1, 1});
         },
         [](Collider& c) { c.center = {4, 0, 0}; }, Query::Ray, {4, 0, 0}, false, true},
    };
    for (Then then : {Then::Step, Then::FrameWithoutStep}) {
        for (Around around : {Around::Still, Around::AnotherObjectMoves, Around::AnotherLayerChanges}) {
            // Hides the fixture's runtime of the same name, so each mode starts with a fresh world
            // and a step count of zero.
            Runtime rt(settings());
            auto& w = rt.service<PhysicsWorld>();
            // Many colliders that never change, around the cases.
            for (int i = 0; i < 300; ++i) {
                auto& prop = rt.createObject("Prop");
                // Lays out 20 columns and 15 rows, 3 m apart and 40 m below the cases. Prop 47,
                // for example, is in column 7 and row 2, at x = 21 and z = 6.
                prop.setPosition({static_cast<float>(i % 20) * 3.0f, -40, static_cast<float>(i / 20) * 3.0f});
                prop.addComponent<BoxCollider>();
            }
            auto& other = rt.createObject("Other");
            other.setPosition({-30, 20, 0});
            other.addComponent<SphereCollider>();
            std::vector<std::pair<const Case*, Collider*>> built;
            float z = 0;
            for (const Case& c : cases) {
                auto& o = rt.createObject(c.what);
                // Puts the first case at z = 20, the second at 40 and so on. No case reaches
                // further than about 4 m after its write, so none can answer a neighbour's probe.
                o.setPosition({0, 0, z += 20});
                built.emplace_back(&c, &c.build(o));
            }
            // The surrounding change is made before each tick, including those ahead of the
            // writes, so the world is already busy with another object when the fields change.
            auto frame = [&](double dt) {
                if (around == Around::AnotherObjectMoves) other.setPosition(other.position() + Vec3{0.01f, 0, 0});
                if (around == Around::AnotherLayerChanges) other.setLayer(other.layer() == 0 ? 3 : 0);
                rt.tick(dt);
            };
            const double step = rt.time().fixedStep();
            // Two full steps put the colliders into the world before the writes, so the later
            // answers depend on noticing a change and not on a first insertion.
            frame(step);
            frame(step);
            const std::string mode = std::string(then == Then::Step ? "next step" : "next frame's query") + ", " +
                                     (around == Around::Still               ? "still"
                                      : around == Around::AnotherObjectMoves ? "another object moves"
                                                                            : "another layer changes");
            for (auto& [c, collider] : built) {
                const Vec3 base = collider->object().position();
                ASSERT_EQ(finds(w, c->query, base + c->at, c->mask), c->before) << c->what << ": before (" << mode << ")";
            }
            // Comes after all the "before" probes, so no query runs between a write and the frame
            // that follows it.
            for (auto& [c, collider] : built) c->write(*collider);
            // A frame much shorter than a step runs no step; its queries still see the writes.
            frame(then == Then::Step ? step : step * 0.01);
            // Two steps before the writes and one after make 3, which confirms that a single step
            // was enough.
            if (then == Then::Step) {
                ASSERT_EQ(rt.time().physicsStepCount(), 3u);
            }
            for (auto& [c, collider] : built) {
                // Read again from the object, which the writes do not move: a changed centre
                // shifts the collider but not its base.
                const Vec3 base = collider->object().position();
                EXPECT_EQ(finds(w, c->query, base + c->at, c->mask), c->after) << c->what << ": after (" << mode << ")";
            }
        }
    }
}

}  // namespace
