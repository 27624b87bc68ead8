// The viewer's frame cost on the sample level at 1280x720, offscreen (a hidden window; Mesa's
// software renderer without a GPU). 600 frames each:
//   BM_DrawFrame          one frame drawn (world, overlays, HUD) of the level as it stands
//   BM_SimulateAndDraw    one simulation frame of the desktop script, then its drawing
// Run with SDL_VIDEODRIVER=offscreen (or under Xvfb):
//   SDL_VIDEODRIVER=offscreen build/bench/bench_viewer
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <sstream>

#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/Runtime.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/Runner.h"
#include "viewer/FrameDrawer.h"
#include "viewer/Window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Plays the sample level's desktop script to 3 s, then hands the running level to `body`.
template <class Body>
void withSampleLevel(benchmark::State& state, Body body) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    viewer::Window window("bench_viewer", kWidth, kHeight, true);
    viewer::FrameDrawer drawer;
    platform::StaticGeometry geometry;
    platform::RunOptions o;
    o.level = "sample";
    o.levelsDir = std::string(CORVANE_SOURCE_DIR) + "/levels";
    o.inputFile = std::string(CORVANE_SOURCE_DIR) + "/levels/sample.input";
    o.seconds = 3;
    o.prefs = ":memory:";
    o.quiet = true;
    o.registerGame = &Corvane::registerGameComponents;
    o.project = Corvane::projectSettings();
    o.onLevelLoaded = [&](platform::Runtime&, const platform::LevelLoadResult& r) { geometry = r.geometry; };
    o.afterTick = [&](platform::Runtime& rt, std::int64_t frame) {
        if (frame == 180) body(rt, drawer, geometry);
        return frame < 180;
    };
    std::ostringstream out, err;
    if (platform::runLevel(o, out, err) != 0) state.SkipWithError(err.str().c_str());
}

void draw(platform::Runtime& rt, viewer::FrameDrawer& drawer, const platform::StaticGeometry& g) {
    viewer::ViewState view;
    viewer::HudTarget hud;
    hud.width = kWidth;
    hud.height = kHeight;
    drawer.draw(rt, g, view, hud, kWidth, kHeight);
    glFinish();  // the frame is done only when the renderer has drawn it
}

void BM_DrawFrame(benchmark::State& state) {
    withSampleLevel(state, [&](platform::Runtime& rt, viewer::FrameDrawer& drawer, const platform::StaticGeometry& g) {
        for (auto _ : state) draw(rt, drawer, g);
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    });
}
BENCHMARK(BM_DrawFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SimulateAndDraw(benchmark::State& state) {
    withSampleLevel(state, [&](platform::Runtime& rt, viewer::FrameDrawer& drawer, const platform::StaticGeometry& g) {
        for (auto _ : state) {
            rt.tick(1.0 / 60.0);
            draw(rt, drawer, g);
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    });
}
BENCHMARK(BM_SimulateAndDraw)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
