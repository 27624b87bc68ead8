// Physics cost against the number of static colliders (props, barricade pieces, pickups): a frame
// with one physics step and a few queries for 1,000 to 64,000 box colliders on a grid (the frame
// must stay linear: cost(64,000) within 10 x cost(8,000)), the same with one body moving among
// them every frame, and a whole level of 100,000 of them loaded, joined by one step and torn down.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Modules.h"

using namespace platform;

namespace {

RuntimeSettings physicsOnly() {
    RuntimeSettings s;
    s.installServices = &installPhysicsServices;
    return s;
}

// Unit boxes two metres apart on a square grid centred on the origin, every tenth one a trigger.
void addBoxes(Runtime& rt, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        auto& o = rt.createObject("Prop");
        o.setPosition(
            {static_cast<float>(i % side - side / 2) * 2.0f, 0.5f, static_cast<float>(i / side - side / 2) * 2.0f});
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = i % 10 == 0;
    }
}

// The steps after a load settle the broadphase (it refines its tree of resting objects over about a
// hundred steps); the frames measured come after that.
constexpr int kSettleFrames = 200;

// One frame: a step, a ray and an overlap; `mover`, when given, is moved first, as an agent is.
void frames(benchmark::State& state, Runtime& rt, SceneObject* mover) {
    auto& world = rt.service<PhysicsWorld>();
    int hits = 0;
    float t = 0;
    auto frame = [&] {
        if (mover) {
            t += 0.02f;
            mover->setPosition({6 * std::cos(t), 1.5f, 6 * std::sin(t)});
        }
        rt.tick(rt.time().fixedStep());
        RaycastHit hit;
        hits += world.raycast({0.3f, 3, 0.3f}, {0, -1, 0}, hit, 10.0f);
        hits += static_cast<int>(world.overlapSphere({0, 0.5f, 0}, 1.5f).size());
    };
    for (int i = 0; i < kSettleFrames; ++i) frame();
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(hits);
}

void BM_StaticCollidersFrame(benchmark::State& state) {
    Runtime rt(physicsOnly());
    addBoxes(rt, static_cast<int>(state.range(0)));
    frames(state, rt, nullptr);
}
BENCHMARK(BM_StaticCollidersFrame)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);

// The same with a kinematic sphere circling among the boxes: some object moves every frame.
void BM_StaticCollidersWithMoverFrame(benchmark::State& state) {
    Runtime rt(physicsOnly());
    addBoxes(rt, static_cast<int>(state.range(0)));
    auto& mover = rt.createObject("Mover");
    mover.addComponent<Rigidbody>().isKinematic = true;
    mover.addComponent<SphereCollider>().radius = 0.5f;
    frames(state, rt, &mover);
}
BENCHMARK(BM_StaticCollidersWithMoverFrame)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

// The same with a pooled projectile (a kinematic body) taken out or put back every frame: bodies
// coming and going make every collider's attachment to be looked up again.
void BM_StaticCollidersWithPoolFrame(benchmark::State& state) {
    Runtime rt(physicsOnly());
    addBoxes(rt, static_cast<int>(state.range(0)));
    auto& shot = rt.createObject("Shot");
    shot.setPosition({1, 3, 1});
    shot.addComponent<Rigidbody>().isKinematic = true;
    shot.addComponent<SphereCollider>().radius = 0.1f;
    auto& world = rt.service<PhysicsWorld>();
    for (int i = 0; i < kSettleFrames; ++i) rt.tick(rt.time().fixedStep());
    int hits = 0;
    for (auto _ : state) {
        shot.setActive(!shot.activeSelf());
        rt.tick(rt.time().fixedStep());
        hits += static_cast<int>(world.overlapSphere({0, 0.5f, 0}, 1.5f).size());
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_StaticCollidersWithPoolFrame)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

// Load (create the objects, one frame to join them) plus teardown (the runtime destroyed).
void BM_LoadAndTeardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto rt = std::make_unique<Runtime>(physicsOnly());
        addBoxes(*rt, n);
        rt->tick(rt->time().fixedStep());
        benchmark::DoNotOptimize(rt->service<PhysicsWorld>().overlapSphere({0, 0.5f, 0}, 1.0f).size());
        rt.reset();
    }
}
BENCHMARK(BM_LoadAndTeardown)->Arg(12500)->Arg(25000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
