// The runtime's own per-frame cost: components with a frame and a physics step, and live routines.
#include <benchmark/benchmark.h>

#include "platform/Runtime.h"

using namespace platform;

namespace {

struct Busy : Component {
    int frames = 0, steps = 0;
    void onFrame() override { ++frames; }
    void onPhysicsStep() override { ++steps; }
};

struct Waiter : Component {
    int wakes = 0;
    Routine everyFrame() {
        for (;;) {
            ++wakes;
            co_await nextFrame();
        }
    }
    Routine everyQuarterSecond() {
        for (;;) {
            ++wakes;
            co_await waitSeconds(0.25);
        }
    }
};

void BM_TickComponentsAndRoutines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RuntimeSettings settings;
    Runtime rt(settings);
    for (int i = 0; i < n; ++i) {
        auto& o = rt.createObject("o" + std::to_string(i));
        o.addComponent<Busy>();
        auto& w = o.addComponent<Waiter>();
        if (i % 2)
            w.startRoutine(w.everyFrame());
        else
            w.startRoutine(w.everyQuarterSecond());
    }
    rt.tick(0.02);
    for (auto _ : state) rt.tick(0.02);  // one physics step per frame
    // Component-steps per tick: frame + physics for each Busy, plus each routine's check.
    state.counters["ns_per_component_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 3.0 * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickComponentsAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
