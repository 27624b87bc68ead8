// The projectile pool's spawn and return, each on its own, with the heap allocations they make
// (every operator new of the process is counted; the goal is none during play).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "support/StandardRuntime.h"
#include "support/WeaponRig.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponProjectile.h"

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

// Each iteration runs `untimed` (paused), then `timed` over the whole pool, and reports the time
// and the heap allocations per object of the timed part as ns_per_<what> and allocs_per_<what>.
template <class Untimed, class Timed>
void perObject(benchmark::State& state, const std::string& what, Untimed untimed, Timed timed) {
    long long allocations = 0;
    long long objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        untimed();
        state.ResumeTiming();
        const long long before = gAllocations.load();
        timed();
        allocations += gAllocations.load() - before;
        objects += kPoolSize;
    }
    state.counters["ns_per_" + what] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_" + what] = static_cast<double>(allocations) / static_cast<double>(objects);
}

// The whole pool lent out (timed), then handed back (not timed).
void BM_SpawnFromPool(benchmark::State& state) {
    PoolBench b;
    SceneObject* lent[kPoolSize] = {};
    perObject(
        state, "spawn",
        [&] {
            for (auto* o : lent)
                if (o) b.pooler->AddBackToQueue(*o, "Bullet");
        },
        [&] {
            for (auto*& o : lent) o = b.spawn();
        });
}
BENCHMARK(BM_SpawnFromPool);

// The whole pool lent out (not timed), then handed back (timed).
void BM_AddBackToQueue(benchmark::State& state) {
    PoolBench b;
    SceneObject* lent[kPoolSize] = {};
    perObject(
        state, "return",
        [&] {
            for (auto*& o : lent) o = b.spawn();
        },
        [&] {
            for (auto* o : lent) b.pooler->AddBackToQueue(*o, "Bullet");
        });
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

// The player's bullet as the firearm uses it: a spawn with Initialize (body simulated, the 5 s
// return scheduled), and the bullet's own return (pose, kinematic, the return cancelled, queued).
struct BulletBench : testsupport::WeaponRig {
    Ref<ProjectilesPooler> pooler;
    BulletBench() {
        rt.log().setCapture(false);
        SceneObject& t = rt.createObject("Bullet", &rt.levelTemplates());
        auto& rb = t.addComponent<Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        auto& sphere = t.addComponent<SphereCollider>();
        sphere.radius = 0.05f;
        sphere.isTrigger = true;
        t.addComponent<WeaponProjectile>();
        rt.beginBatch();
        auto& p = rt.createObject("Projectiles").addComponent<ProjectilesPooler>();
        p.projectilePool.push_back({"Bullet", &t, kPoolSize});
        pooler = &p;
        rt.endBatch();
        untilArmed();
    }
    WeaponProjectile* fire() {
        SceneObject* o = pooler->SpawnFromPool("Bullet", {0, 1, 2}, Quat::identity());
        auto* b = o->getComponent<WeaponProjectile>();
        b->Initialize(100.0f, shooter(0)->bulletHitProperties, *shooter(0));
        return b;
    }
};

// A frame passes between rounds, as in play: it drops the cancelled returns.
void BM_BulletFired(benchmark::State& state) {
    BulletBench b;
    WeaponProjectile* lent[kPoolSize] = {};
    perObject(
        state, "spawn",
        [&] {
            for (auto* o : lent)
                if (o) o->AddBackToQueue();
            b.rt.tick(0.02);
        },
        [&] {
            for (auto*& o : lent) o = b.fire();
        });
}
BENCHMARK(BM_BulletFired);

void BM_BulletHandedBack(benchmark::State& state) {
    BulletBench b;
    WeaponProjectile* lent[kPoolSize] = {};
    perObject(
        state, "return",
        [&] {
            b.rt.tick(0.02);
            for (auto*& o : lent) o = b.fire();
        },
        [&] {
            for (auto* o : lent) o->AddBackToQueue();
        });
}
BENCHMARK(BM_BulletHandedBack);

}  // namespace

BENCHMARK_MAIN();
