// Physics cost against the number of static colliders (props, barricade pieces, pickups): a frame
// with one physics step and a few queries for 1,000, 8,000 and 64,000 box colliders on a grid
// (the frame must stay linear: cost(64,000) within 10 x cost(8,000)), and a whole level of
// 100,000 of them loaded, joined by one step and torn down.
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

void BM_StaticCollidersFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Runtime rt(physicsOnly());
    addBoxes(rt, n);
    rt.tick(rt.time().fixedStep());
    auto& world = rt.service<PhysicsWorld>();
    int hits = 0;
    for (auto _ : state) {
        rt.tick(rt.time().fixedStep());
        RaycastHit hit;
        hits += world.raycast({0.3f, 3, 0.3f}, {0, -1, 0}, hit, 10.0f);
        hits += static_cast<int>(world.overlapSphere({0, 0.5f, 0}, 1.5f).size());
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_StaticCollidersFrame)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMillisecond);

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
