// Sight rays: agents converging on a point in a 100 x 100 m level with 60 box obstacles, one
// eye-to-eye ray per agent per step, cast in the full world (with every agent's capsule, body and
// sensor) and in the static query world (level geometry only). Also the physics step itself with
// the same agents, for the frame budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ProjectSettings.h"
#include "platform/Runtime.h"
#include "platform/StaticGeometry.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Modules.h"

using namespace platform;

namespace {

constexpr float kEye = 1.6f;
constexpr int kZombie = 17, kZombieSensor = 12;

struct Scene {
    Runtime rt;
    std::vector<SceneObject*> agents;
    Vec3 target{0, kEye, 0};

    static RuntimeSettings settings() {
        RuntimeSettings s;
        s.installServices = &installPhysicsServices;
        s.project = Corvane::projectSettings();  // the game's layer pairs: sensors never meet sensors
        s.seed = 7;
        return s;
    }

    explicit Scene(int count) : rt(settings()) {
        auto& world = rt.service<PhysicsWorld>();
        StaticGeometry level;
        level.addBox({0, -0.5f, 0}, {50, 0.5f, 50}, Quat::identity());
        Random& random = rt.random();
        for (int i = 0; i < 60; ++i) {
            Vec3 c{random.range(-45.0f, 45.0f), 0, random.range(-45.0f, 45.0f)};
            if (std::fabs(c.x) < 4 && std::fabs(c.z) < 4) c.x += 8;  // keep the meeting point open
            Vec3 h{random.range(0.5f, 3.0f), random.range(0.5f, 2.0f), random.range(0.5f, 3.0f)};
            level.addBox({c.x, h.y, c.z}, h, Quat::euler(0, random.range(0.0f, 90.0f), 0));
        }
        world.addStaticGeometry(level);
        // Zombie-like agents: a kinematic body with a capsule and a 10 m trigger sensor child.
        for (int i = 0; i < count; ++i) {
            const float angle = random.range(0.0f, 2 * kPi);
            const float radius = random.range(10.0f, 48.0f);
            auto& a = rt.createObject("Agent " + std::to_string(i));
            a.setLayer(kZombie);
            a.setPosition({std::cos(angle) * radius, 0, std::sin(angle) * radius});
            a.addComponent<Rigidbody>().isKinematic = true;
            auto& capsule = a.addComponent<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
            auto& sensor = rt.createObject("Sensor", &a);
            sensor.setLayer(kZombieSensor);
            sensor.setLocalPosition({0, 1, 0});
            auto& sphere = sensor.addComponent<SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 10.0f;
            agents.push_back(&a);
        }
        rt.tick(rt.time().fixedStep());
    }

    // Every agent walks 1.5 m/s towards the meeting point and stops at its own distance, so the
    // crowd packs about one agent per square metre around the point (as avoidance would keep it).
    void advance() {
        const float stepLength = 1.5f * rt.time().fixedStep();
        for (std::size_t i = 0; i < agents.size(); ++i) {
            SceneObject* a = agents[i];
            const float stop = 1.5f + std::sqrt(static_cast<float>(i) / kPi);
            Vec3 p = a->position();
            Vec3 to{-p.x, 0, -p.z};
            const float d = to.length();
            if (d > stop) a->setPosition(p + to * (std::min(stepLength, d - stop) / d));
        }
        rt.tick(rt.time().fixedStep());
    }

    // Rays from each eye to the meeting point's eye; returns how many are blocked.
    int castRays(bool staticWorld) {
        const auto& world = rt.service<PhysicsWorld>();
        int blocked = 0;
        const LayerMask mask = kAllLayers & ~layerBit(kZombieSensor);
        for (SceneObject* a : agents) {
            const Vec3 eye = a->position() + Vec3{0, kEye, 0};
            const Vec3 dir = target - eye;
            const float len = dir.length();
            RaycastHit hit;
            const bool h =
                staticWorld ? world.raycastStatic(eye, dir, hit, len, mask) : world.raycast(eye, dir, hit, len, mask);
            blocked += h ? 1 : 0;
        }
        return blocked;
    }
};

void sightRays(benchmark::State& state, bool staticWorld) {
    Scene scene(static_cast<int>(state.range(0)));
    // Converge for 10 s first, so the crowd is dense around the point.
    for (int i = 0; i < 500; ++i) scene.advance();
    long blocked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.advance();
        state.ResumeTiming();
        blocked += scene.castRays(staticWorld);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["blocked_share"] =
        benchmark::Counter(static_cast<double>(blocked) / static_cast<double>(state.iterations() * state.range(0)));
    state.counters["us_per_ray"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SightRaysFullWorld(benchmark::State& state) { sightRays(state, false); }
void BM_SightRaysStaticWorld(benchmark::State& state) { sightRays(state, true); }

// One physics step (sync of the moved agents, Bullet step, contacts) with converging agents.
void BM_PhysicsStepWithAgents(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 500; ++i) scene.advance();
    for (auto _ : state) scene.advance();
}

}  // namespace

BENCHMARK(BM_SightRaysFullWorld)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightRaysStaticWorld)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithAgents)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
