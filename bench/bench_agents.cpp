// Navigation agents: DetourCrowd through NavAgent components versus a bare DetourCrowd on the same
// mesh, for 100, 400 and 800 agents converging on a point of a 100 x 100 m level with 60 box
// obstacles; and the whole 20 ms step for 400 agents (navigation, a physics step with the agents'
// capsules and bodies, and one sight ray per agent every 0.25 s against the static world); and
// zombie brains chasing the player through the yard of levels/waves.json at 100, 400 and 800,
// the whole 20 ms step, against the same work on the bare libraries (AgentLoopBaseline).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameRegistry.h"
#include "baseline/AgentLoopBaseline.h"
#include "baseline/CrowdBaseline.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/StaticGeometry.h"
#include "platform/level/LevelLoader.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Modules.h"
#include "platform/services/StandardServices.h"
#include "support/StandardRuntime.h"
#include "zombies/MorvidZombieStateManager.h"

using namespace platform;
using benchsupport::AgentLoopBaseline;
using benchsupport::CrowdBaseline;

namespace {

constexpr float kStep = 0.02f;
// 25 steps of 0.02 s are half a second of untimed running, in which the agents get their paths and
// pick up speed.
constexpr int kWarmUpSteps = 25;
// 250 measured steps (5 s): agents start 30 m or more from the goal and cannot arrive in time.
constexpr int kMeasuredSteps = 250;

// The level: floor plus 60 boxes on a jittered grid, the centre left clear.
StaticGeometry makeLevel() {
    StaticGeometry g;
    // The slab is centred at y = -0.5 with half height 0.5, so its top, the walking surface, lies
    // at y = 0.
    g.addBox({0, -0.5f, 0}, {50, 0.5f, 50}, Quat::identity());
    // The seed is fixed, so the benchmarks that call this within one program all get the same
    // level.
    Random rnd(7);
    int placed = 0;
    for (int gx = -4; gx <= 4 && placed < 60; ++gx) {
        for (int gz = -4; gz <= 4 && placed < 60; ++gz) {
            // The 9 x 9 grid less the nine middle cells has 72 places, so the limit of 60 ends it
            // early: columns -4 to 2 take 54 boxes and the last six go to column 3, leaving column
            // 4 empty.
            if (std::abs(gx) <= 1 && std::abs(gz) <= 1) continue;
            // Cells are 10 m apart with up to 2 m of jitter, so gx = 2 gives a centre between x =
            // 18 and 22. Centre height and half height are both 1, which stands the box on the
            // floor.
            Vec3 c{gx * 10.0f + rnd.range(-2.0f, 2.0f), 1.0f, gz * 10.0f + rnd.range(-2.0f, 2.0f)};
            g.addBox(c, {rnd.range(1.0f, 2.0f), 1.0f, rnd.range(1.0f, 2.0f)},
                     Quat::euler(0, rnd.range(0.0f, 90.0f), 0));
            ++placed;
        }
    }
    return g;
}

// Start points on the mesh, 30..48 m from the centre.
std::vector<Vec3> startPoints(const NavigationWorld& world, int n) {
    std::vector<Vec3> out;
    // With a fixed seed the same mesh gives the same points, and a run with fewer agents uses the
    // first points of a larger one.
    Random rnd(11);
    while (static_cast<int>(out.size()) < n) {
        float a = rnd.range(0.0f, 2.0f * kPi), r = rnd.range(30.0f, 48.0f);
        Vec3 p;
        // Draws that land too far from the mesh, for example inside a box, are thrown away and
        // drawn again. The loop ends when n points are found, so the world must be baked and its
        // mesh must reach into the ring.
        if (world.samplePosition({std::cos(a) * r, 0, std::sin(a) * r}, 0.5f, p)) out.push_back(p);
    }
    return out;
}

// RuntimeSettings takes a single install function, so this joins the two modules for the full-step
// benchmark.
void installPhysicsAndNavigation(Runtime& rt) {
    installPhysicsServices(rt);
    installNavigationServices(rt);
}

// Shared by the component and bare-crowd benchmarks so that both bake the same mesh; a difference
// here would make their times incomparable.
NavMeshSettings meshSettings() {
    NavMeshSettings s;
    s.cellSize = 0.25f;
    return s;
}

void BM_NavAgents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    NavMeshSettings settings = meshSettings();
    // A negative argument keeps the default quality of NavMeshSettings.
    if (state.range(1) >= 0) settings.avoidanceQuality = static_cast<AvoidanceQuality>(state.range(1));
    RuntimeSettings rs;
    rs.installServices = &installNavigationServices;
    Runtime rt(rs);
    auto& world = rt.service<NavigationWorld>();
    if (!world.bake(makeLevel(), settings)) {
        state.SkipWithError("bake failed");
        return;
    }
    std::vector<NavAgent*> agents;
    for (Vec3 p : startPoints(world, n)) {
        auto& o = rt.createObject("Zombie");
        o.setPosition(p);
        agents.push_back(&o.addComponent<NavAgent>());
    }
    // Destinations are set once all agents exist, so the whole crowd sets off together.
    for (NavAgent* a : agents) a->setDestination({0, 0, 0});
    // Only the crowd's frame phase is measured, as the runtime calls it.
    Service& crowdPhase = world;
    for (int i = 0; i < kWarmUpSteps; ++i) crowdPhase.afterFrameSteps(kStep);
    for (auto _ : state) crowdPhase.afterFrameSteps(kStep);
    int moving = 0;
    // Each comparison adds 0 or 1. The count shows how many agents were still walking at the end;
    // a low figure means that the timed steps covered a crowd at rest.
    for (NavAgent* a : agents) moving += a->velocity().length() > 0.1f;
    state.counters["moving"] = moving;
}

void BM_BareCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RuntimeSettings rs;
    rs.installServices = &installNavigationServices;
    // This runtime serves to create and bake the world. It is never ticked: the crowd is stepped
    // by hand and no scene objects exist.
    Runtime rt(rs);
    auto& world = rt.service<NavigationWorld>();
    if (!world.bake(makeLevel(), meshSettings())) {
        state.SkipWithError("bake failed");
        return;
    }
    CrowdBaseline crowd(world, meshSettings().maxAgents);
    std::vector<int> ids;
    // addAgent gives -1 for an agent it cannot place, and setTarget ignores such an id; the agents
    // counter below reveals a shortfall.
    for (Vec3 p : startPoints(world, n)) ids.push_back(crowd.addAgent(p));
    for (int id : ids) crowd.setTarget(id, {0, 0, 0});
    for (int i = 0; i < kWarmUpSteps; ++i) crowd.update(kStep);
    for (auto _ : state) crowd.update(kStep);
    state.counters["agents"] = crowd.activeAgents();
}

// One eye-to-eye sight ray every 0.25 s, staggered over the agents.
struct Eyes : Component {
    Vec3 goal{0, 1.6f, 0};
    // Seconds to wait before the first ray; BM_FullStep400 spreads these so that the rays do not
    // all fall on one step.
    float phase = 0;
    int rays = 0, blocked = 0;
    // Runs as an endless routine: one initial wait of phase, then a ray and a 0.25 s pause in
    // turn.
    Routine look() {
        co_await waitSeconds(phase);
        for (;;) {
            auto& physics = runtime().service<PhysicsWorld>();
            Vec3 eye = object().position() + Vec3{0, 1.6f, 0};
            Vec3 d = goal - eye;
            RaycastHit hit;
            // The ray's reach is the exact distance to the goal, so geometry behind the goal does
            // not count as blocking.
            if (physics.raycastStatic(eye, d.normalized(), hit, d.length())) ++blocked;
            ++rays;
            co_await waitSeconds(0.25);
        }
    }
    void onStart() override { startRoutine(look()); }
};

void BM_FullStep400(benchmark::State& state) {
    const int n = 400;
    RuntimeSettings rs;
    rs.installServices = &installPhysicsAndNavigation;
    // The fixed step equals the tick length, so that a tick carries one physics step.
    rs.fixedStep = kStep;
    Runtime rt(rs);
    StaticGeometry level = makeLevel();
    // Physics and navigation are built from the same geometry, so the walls that stop the rays are
    // those the agents walk around.
    rt.service<PhysicsWorld>().addStaticGeometry(level);
    auto& world = rt.service<NavigationWorld>();
    if (!world.bake(level, meshSettings())) {
        state.SkipWithError("bake failed");
        return;
    }
    std::vector<Eyes*> eyes;
    std::vector<NavAgent*> agents;
    int i = 0;
    for (Vec3 p : startPoints(world, n)) {
        auto& o = rt.createObject("Zombie");
        o.setPosition(p);
        auto& body = o.addComponent<Rigidbody>();
        // Kinematic, because the agent moves the object and physics must not push it.
        body.isKinematic = true;
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        agents.push_back(&o.addComponent<NavAgent>());
        auto& e = o.addComponent<Eyes>();
        // The first rays are spread evenly over 0.25 s: agent 100 of 400 waits 0.25 x 100 / 400 =
        // 0.0625 s.
        e.phase = 0.25f * static_cast<float>(i++) / n;
        eyes.push_back(&e);
    }
    for (NavAgent* a : agents) a->setDestination({0, 0, 0});
    for (int k = 0; k < kWarmUpSteps; ++k) rt.tick(kStep);
    for (auto _ : state) rt.tick(kStep);
    long rays = 0;
    for (Eyes* e : eyes) rays += e->rays;
    // The rays of the warm-up are in the sum, so its 25 steps are in the divisor: 275 in all. At
    // one ray per 0.25 s, or 12.5 steps, 400 agents come to a nominal 32 per step. The divisor
    // holds while the registration below runs kMeasuredSteps iterations.
    state.counters["raysPerStep"] = benchmark::Counter(static_cast<double>(rays) / (kWarmUpSteps + kMeasuredSteps));
}

// The yard of the waves level, loaded as the game loads it; its own 40 zombies are removed so
// that each run places exactly n clones of the zombie template.
struct Yard {
    Runtime rt{testsupport::standardSettings()};
    LevelLoadResult level;
    SceneObject* player = nullptr;
    const SceneObject* zombieTemplate = nullptr;
    bool load() {
        // Both sets of components are registered before the file is loaded, since the loader
        // creates the level's objects from this registry.
        registerPlatformComponents(rt.registry());
        Corvane::registerGameComponents(rt.registry());
        level = loadLevelFile(rt, std::string(CORVANE_SOURCE_DIR) + "/levels/waves.json");
        if (!level.ok) return false;
        rt.findByPath("Zombies")->destroy();
        player = rt.findByPath("Player");
        // The template is found among the level's templates, not in the scene, so destroying the
        // placed zombies does not touch it.
        zombieTemplate = rt.levelTemplates().child("Zombie");
        rt.tick(kStep);
        return player && zombieTemplate;
    }
};

void BM_ZombiesChase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Yard yard;
    if (!yard.load()) {
        state.SkipWithError("levels/waves.json did not load");
        return;
    }
    Runtime& rt = yard.rt;
    std::vector<Morvid::MorvidZombieStateManager*> brains;
    for (Vec3 p : startPoints(rt.service<NavigationWorld>(), n)) {
        SceneObject& z = rt.clone(*yard.zombieTemplate, p, Quat::identity());
        brains.push_back(z.getComponent<Morvid::MorvidZombieStateManager>());
    }
    for (auto* b : brains) {
        // With 0 as second argument both gizmo drawings are switched off; with 1 the template's
        // own settings stay.
        if (state.range(1) == 0) b->drawGizmos.drawPathToCurrentTarget = b->drawGizmos.drawLineToCurrentTarget = false;
        // Target, tag and state are set by hand so that the chase begins at once, without waiting
        // for a zombie to notice the player.
        b->chaseBehaviour.targetPosition = yard.player;
        b->chaseBehaviour.currentChasingTargetTag = "Player";
        b->currentZombieState = Corvane::ZombieStates::Chasing;
    }
    for (int i = 0; i < kWarmUpSteps; ++i) rt.tick(kStep);
    for (auto _ : state) rt.tick(kStep);
    int chasing = 0, moving = 0;
    for (auto* b : brains) {
        // Tells whether the brains were still chasing after the last step; if many had left that
        // state, the time would describe other work.
        chasing += b->currentZombieState == Corvane::ZombieStates::Chasing;
        moving += b->Locomotion.MorvidAgent->velocity().length() > 0.1f;
    }
    state.counters["chasing"] = chasing;
    state.counters["moving"] = moving;
}

void BM_ZombieLoopBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Loading the same yard gives the baseline the same mesh, geometry and start points as
    // BM_ZombiesChase. After load() its runtime is not ticked again, so none of the runtime's work
    // enters the timing.
    Yard yard;
    if (!yard.load()) {
        state.SkipWithError("levels/waves.json did not load");
        return;
    }
    const NavigationWorld& world = yard.rt.service<NavigationWorld>();
    AgentLoopBaseline loop(world, yard.level.geometry, meshSettings().maxAgents);
    for (Vec3 p : startPoints(world, n)) loop.addAgent(p);
    // Follows the addAgent calls because the target reaches just the agents already added. The
    // position is read once.
    loop.setTarget(yard.player->position());
    for (int i = 0; i < kWarmUpSteps; ++i) loop.step(kStep);
    int hits = 0;
    // Overwritten on each pass, so the counter reports the last step rather than a sum;
    // touchingPairs likewise describes the last step.
    for (auto _ : state) hits = loop.step(kStep);
    state.counters["rayHits"] = hits;
    state.counters["touching"] = loop.touchingPairs();
}

}  // namespace

// Second argument: avoidance quality (-1 the default, Medium).
BENCHMARK(BM_NavAgents)
    ->Args({100, -1})
    ->Args({400, -1})
    ->Args({800, -1})
    ->Iterations(kMeasuredSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
// The same function under a second name, with explicit qualities at 400 agents; being zero or
// more, they replace the default in the settings.
BENCHMARK(BM_NavAgents)
    ->Name("BM_NavAgentsByAvoidanceQuality")
    ->Args({400, 0})
    ->Args({400, 1})
    ->Args({400, 3})
    ->Iterations(kMeasuredSteps)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
// Uses the agent counts of BM_NavAgents, so the rows can be compared pair by pair to see what the
// component layer adds.
BENCHMARK(BM_BareCrowd)
    ->Arg(100)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(kMeasuredSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
// Takes no arguments, as the number of agents is fixed in the function.
BENCHMARK(BM_FullStep400)
    ->Iterations(kMeasuredSteps)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Second argument: 1 draws the debug gizmos (as a development build does), 0 does not.
BENCHMARK(BM_ZombiesChase)
    ->Args({100, 1})
    ->Args({400, 1})
    ->Args({800, 1})
    ->Args({400, 0})
    ->Iterations(kMeasuredSteps)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
// Compare each row with the BM_ZombiesChase row of the same count; iterations and repetitions
// match.
BENCHMARK(BM_ZombieLoopBaseline)
    ->Arg(100)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(kMeasuredSteps)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
