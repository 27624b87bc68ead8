#pragma once
// The headless runner behind `corvane play` and `corvane levels`, as library functions so tests
// can run a level without spawning a process.
//
// A run: the runtime with every standard service; the runtime's and the game's component types
// registered; the preferences store opened; the catalogue read; the level loaded (by catalogue
// name, or as a file); the input script replayed; `seconds * fps` frames of 1/fps seconds each;
// then the summary, the state snapshot and a flush of the store.
//
// Output (`out`): every log line as "[   1.250] text" with the simulated (unscaled) time of the
// frame that wrote it ("warning: " / "error: " before the text for those levels; verbose lines
// only with `verbose`), then the summary: level, simulated seconds, frames, physics steps, wall
// time (left out with `quiet`), objects, then every run counter of the Stats service in the
// order it first appeared. With the same level, input, seed and frame rate the output is
// byte-identical; only the wall time differs, so `quiet` output is fully repeatable.
// Faults (bad options, catalogue, input script or level data) go to `err`, one line each, and
// the run returns 2 before a frame is simulated. A finished run returns 0; 2 when the state
// snapshot cannot be written in full, 1 when the store's last flush fails (the run's saves are
// lost; the store's error line says why).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProjectSettings.h"
#include "platform/services/StandardServices.h"

namespace platform {

class Registry;
class Runtime;
struct LevelLoadResult;

struct RunOptions {
    std::string level;         // a catalogue name, or a level file
    std::string inputFile;     // input script; empty: no scripted input
    double seconds = 10.0;     // simulated seconds to run (the run also ends when the game quits)
    std::int64_t frames = -1;  // an exact frame count instead of `seconds`; -1: from `seconds`
    int fps = 60;
    std::uint64_t seed = 1;
    std::string prefs;     // store file; empty: the user's default file; ":memory:": none
    std::string stateOut;  // where to write the state snapshot; empty: nowhere
    // More snapshots during the run, each after the first frame at or past a simulated time
    // (0: before the first frame), and every N frames. Their files are named after `stateOut`
    // ("state.json" when empty) with the moment: state-t2.500.json, state-f120.json.
    std::vector<double> stateAt;
    std::int64_t stateEvery = 0;
    int screenWidth = 1920, screenHeight = 1080;  // the screen the UI and touch layout see
    bool quiet = false;                           // leave out what varies between identical runs (wall time, progress)
    bool verbose = false;                         // also print verbose log lines and load details
    bool progress = false;  // a progress line on `err` (the program sets it when stderr is a terminal)
    std::string levelsDir;  // the folder holding catalogue.json
    // Registers the game's component types (Corvane::registerGameComponents for the program).
    std::function<void(Registry&)> registerGame;
    // The game's layer names, layer pairs and input (Corvane::projectSettings for the program).
    ProjectSettings project;
    // The runtime's services and component types. These defaults live in the caller's object
    // (the level library sits below the library that defines them).
    void (*installServices)(Runtime&) = &installStandardServices;
    void (*registerPlatform)(Registry&) = &registerPlatformComponents;

    // A program that watches the run (the desktop viewer) hooks in here; each hook is optional
    // and none changes what the run simulates unless the program feeds input or loads scenes.
    // After every successful level build (the first one and each scene load):
    std::function<void(Runtime&, const LevelLoadResult&)> onLevelLoaded;
    // Before frame `frame`'s tick, after the input script's events for it are applied:
    std::function<void(Runtime&, std::int64_t frame)> beforeTick;
    // After that tick; returning false ends the run there (the summary follows as usual):
    std::function<bool(Runtime&, std::int64_t frame)> afterTick;
};

int runLevel(const RunOptions& options, std::ostream& out, std::ostream& err);

// A --seed option's text: a plain decimal number that fits 64 bits. False for anything else
// ("-1", "1e23", 2^64 would otherwise be read as some other seed without a word).
bool parseSeed(std::string_view text, std::uint64_t& seed);

// `corvane check`: loads each level (a catalogue name or a file; with `all`, every catalogue
// scene) without playing it and prints every fault and warning on `out`. 0 when all load, else 2.
int checkLevels(const RunOptions& options, const std::vector<std::string>& levels, bool all, std::ostream& out,
                std::ostream& err);

// `corvane schema`: the JSON Schema of the level format for the registered component types.
int printLevelSchema(const RunOptions& options, std::ostream& out);

// The runtime a run works in: the options' services, component types and project settings.
std::unique_ptr<Runtime> makeRunRuntime(const RunOptions& options);

// Prints the catalogue: build index, name and file, one scene a line.
int listLevels(const std::string& levelsDir, std::ostream& out, std::ostream& err);

}  // namespace platform
