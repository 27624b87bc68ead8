#pragma once
// The sample level (or another catalogued level) played through the runner, as the main job
// plays it: quiet, in-memory store or a store file, a state snapshot at the end; and readers of the printed log, its summary and the snapshot.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/level/Runner.h"

namespace testsupport {

struct SampleRun {
    int code = -1;
    std::string out, err;
    nlohmann::json state;
};

// A catalogued level played through the runner from an input script, on the store `prefs`
// (":memory:" or a file), with a state snapshot written to `statePath` at the end.
inline SampleRun playLevel(const std::string& level, const std::string& script, double seconds, const std::string& prefs,
                           const std::string& statePath, bool verbose = false) {
    platform::RunOptions o;
    o.level = level;
    o.inputFile = std::string(CORVANE_SOURCE_DIR) + "/levels/" + script;
    o.seconds = seconds;
    o.prefs = prefs;
    o.quiet = true;
    o.verbose = verbose;
    o.levelsDir = std::string(CORVANE_SOURCE_DIR) + "/levels";
    o.stateOut = statePath;
    o.registerGame = &Corvane::registerGameComponents;
    o.project = Corvane::projectSettings();
    std::ostringstream out, err;
    SampleRun r;
    r.code = platform::runLevel(o, out, err);
    r.out = out.str();
    r.err = err.str();
    std::ifstream in(statePath);
    if (in) r.state = nlohmann::json::parse(in, nullptr, false);
    return r;
}

// `tag` keeps the snapshot files of tests that run in parallel apart; `prefs` is the store
// (a file makes runs that follow one another share it); `level` a scene of the catalogue.
inline SampleRun playSample(const std::string& script, double seconds, const std::string& tag, bool verbose = false,
                            const std::string& prefs = ":memory:", const std::string& level = "sample") {
    const std::string statePath = std::string(CORVANE_BINARY_DIR) + "/" + tag + "_state_" + script + "_" +
                                  std::to_string(static_cast<int>(seconds)) + ".json";
    return playLevel(level, script, seconds, prefs, statePath, verbose);
}

// The snapshot entry of the object at `path`, or null.
inline const nlohmann::json* stateObject(const nlohmann::json& state, const std::string& path) {
    if (!state.contains("objects")) return nullptr;
    for (const auto& o : state["objects"])
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

// The fields of the first component of `type` on the object at `path`.
inline const nlohmann::json* fields(const nlohmann::json& state, const std::string& path, const std::string& type) {
    if (const nlohmann::json* o = stateObject(state, path))
        for (const auto& c : (*o)["components"])
            if (c.value("type", "") == type) return &c["fields"];
    return nullptr;
}

// Whether a printed log line ends with `text` (lines start with the simulated time).
inline bool hasLine(const std::string& out, const std::string& text) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    return false;
}

// A run counter of the summary ("deaths            1"), or -1 when it is missing.
inline double counter(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + " ", 0) == 0) return std::stod(line.substr(name.size()));
    return -1;
}

}  // namespace testsupport
