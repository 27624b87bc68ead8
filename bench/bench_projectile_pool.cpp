// The projectile pool's spawn and return, each on its own, with the heap allocations they make
// (every operator new of the process is counted; the goal is none during play).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "support/StandardRuntime.h"
#include "weapons/ProjectilesPooler.h"

namespace {
std::atomic<long long> gAllocations{0};
}

// The replacement pair below allocates with malloc and frees with free; g++ cannot see that the
// two belong together when it inlines library code against them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace platform;
using namespace Corvane;

namespace {

constexpr int kPoolSize = 12;

// A level's pooler with a "Bullet" pool of 12 (a trigger sphere on a kinematic body), filled.
struct PoolBench {
    Runtime rt{testsupport::standardSettings()};
    Ref<ProjectilesPooler> pooler;

    PoolBench() {
        rt.log().setCapture(false);
        SceneObject& bullet = rt.createObject("Bullet", &rt.levelTemplates());
        auto& rb = bullet.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        auto& sphere = bullet.addComponent<SphereCollider>();
        sphere.radius = 0.05f;
        sphere.isTrigger = true;
        rt.beginBatch();
        auto& p = rt.createObject("Projectiles").addComponent<ProjectilesPooler>();
        p.projectilePool.push_back({"Bullet", &bullet, kPoolSize});
        pooler = &p;
        rt.endBatch();
        rt.tick(0.02);
    }
    SceneObject* spawn() { return pooler->SpawnFromPool("Bullet", {0, 1, 2}, Quat::identity()); }
};

// Spawns the whole pool, timing each spawn; returns are outside the timing.
void BM_SpawnFromPool(benchmark::State& state) {
    PoolBench b;
    SceneObject* lent[kPoolSize];
    long long allocations = 0;
    long long spawns = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        for (auto*& o : lent) o = b.spawn();
        allocations += gAllocations.load() - before;
        spawns += kPoolSize;
        state.PauseTiming();
        for (auto* o : lent) b.pooler->AddBackToQueue(*o, "Bullet");
        state.ResumeTiming();
    }
    state.counters["ns_per_spawn"] =
        benchmark::Counter(static_cast<double>(spawns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_spawn"] = static_cast<double>(allocations) / static_cast<double>(spawns);
}
BENCHMARK(BM_SpawnFromPool);

// Returns the whole pool, timing each return; spawns are outside the timing.
void BM_AddBackToQueue(benchmark::State& state) {
    PoolBench b;
    SceneObject* lent[kPoolSize];
    long long allocations = 0;
    long long returns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto*& o : lent) o = b.spawn();
        state.ResumeTiming();
        const long long before = gAllocations.load();
        for (auto* o : lent) b.pooler->AddBackToQueue(*o, "Bullet");
        allocations += gAllocations.load() - before;
        returns += kPoolSize;
    }
    state.counters["ns_per_return"] =
        benchmark::Counter(static_cast<double>(returns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_return"] = static_cast<double>(allocations) / static_cast<double>(returns);
}
BENCHMARK(BM_AddBackToQueue);

// What the rest of the frame costs around them: one spawn, one frame (one physics step), one
// return, with the allocations the runtime makes on the way (physics, contacts, the loop).
void BM_FrameWithASpawnAndAReturn(benchmark::State& state) {
    PoolBench b;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        SceneObject* o = b.spawn();
        b.rt.tick(0.02);
        b.pooler->AddBackToQueue(*o, "Bullet");
        allocations += gAllocations.load() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithASpawnAndAReturn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
