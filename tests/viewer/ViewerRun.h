/*
 * Builds run options for the sample level and runs them either headless or through the offscreen
 * viewer, returning both outcomes in the same shape so that tests can compare them field by field.
 * sampleRun makes the options; runHeadless or runViewer takes them by value, adds a state file
 * under the scratch directory and reads that file back once the run has returned. Two runs being
 * compared need different state names, or the second overwrites the first one's file.
 */
#pragma once
// Runs of the sample level in the viewer (offscreen) and in the headless runner, side by side.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/level/Runner.h"
#include "viewer/Viewer.h"

namespace viewertest {

namespace fs = std::filesystem;

// No display: SDL's offscreen driver with Mesa's software renderer.
inline void useOffscreenWhenHeadless() {
    // The last argument, 0, leaves an SDL_VIDEODRIVER already set in the environment as it is.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

inline std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A scratch file name for this test.
inline fs::path scratch(const std::string& name) {
    fs::path dir = fs::path(CORVANE_BINARY_DIR) / "viewer-test-files";
    fs::create_directories(dir);
    return dir / name;
}

inline platform::RunOptions sampleRun(const std::string& input, double seconds) {
    platform::RunOptions o;
    o.level = "sample";
    o.levelsDir = std::string(CORVANE_SOURCE_DIR) + "/levels";
    // An empty input stays empty, since a bare directory path would otherwise be passed as the
    // script.
    o.inputFile = input.empty() ? "" : std::string(CORVANE_SOURCE_DIR) + "/levels/" + input;
    o.seconds = seconds;
    o.prefs = ":memory:";
    o.quiet = true;
    o.registerGame = &Corvane::registerGameComponents;
    o.project = Corvane::projectSettings();
    return o;
}

struct RunResult {
    int code = -1;
    std::string log, errors, state;
};

inline RunResult runHeadless(platform::RunOptions o, const std::string& stateName) {
    RunResult r;
    o.stateOut = scratch(stateName).string();
    std::ostringstream out, err;
    r.code = platform::runLevel(o, out, err);
    r.log = out.str();
    r.errors = err.str();
    r.state = readFile(o.stateOut);
    return r;
}

inline RunResult runViewer(viewer::ViewerOptions o, const std::string& stateName) {
    useOffscreenWhenHeadless();
    RunResult r;
    o.run.stateOut = scratch(stateName).string();
    if (o.screenshot.empty()) o.screenshot = scratch(stateName + ".png").string();
    std::ostringstream out, err;
    r.code = viewer::runViewer(o, out, err);
    r.log = out.str();
    r.errors = err.str();
    r.state = readFile(o.run.stateOut);
    return r;
}

}  // namespace viewertest
