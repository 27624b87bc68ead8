/*
 * Runs one level for a number of equally long frames and reports the outcome as log lines, state
 * snapshots, a summary and an exit code. Options and the input script are checked before a runtime
 * exists; then come the log sink, the preferences store, the catalogue and the scene builder,
 * which must all be in place before the first scene loads. Each frame then applies scripted input,
 * ticks, runs console lines and takes the snapshots that are due. Listing the catalogue, parsing a
 * seed and building a configured runtime are separate entry points.
 */
#include "platform/level/Runner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include <fmt/format.h>

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/level/Catalogue.h"
#include "platform/level/Console.h"
#include "platform/level/FaultOutput.h"
#include "platform/level/InputScript.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/StateDump.h"
#include "platform/Stats.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreHost.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHost.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
// The run itself finished, but the preferences could not be written. kExitBad takes precedence
// when both apply.
constexpr int kExitNotSaved = 1;
constexpr int kExitBad = 2;


std::string catalogueFile(const std::string& levelsDir) {
    return (fs::path(levelsDir.empty() ? "levels" : levelsDir) / "catalogue.json").string();
}

// Whole values print without decimals: 3.0 gives "3" and 2.5 gives "2.500". The 1e15 bound keeps
// llround within the range of long long; larger values and NaN take the second format.
std::string counterText(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<long long>(std::llround(v)));
    return fmt::format("{:.3f}", v);
}

// Goes on after a bad option, so one run reports them all. Times are compared as !(x >= 0) because
// NaN fails every comparison and would pass a plain x < 0.
bool checkOptions(const RunOptions& o, std::ostream& err) {
    bool ok = true;
    if (o.level.empty()) {
        err << "corvane: no level given\n";
        ok = false;
    }
    if (o.fps < 1 || o.fps > 10000) {
        err << "corvane: --fps must be between 1 and 10000\n";
        ok = false;
    }
    if (!(o.seconds >= 0) || o.seconds > 1e6) {
        err << "corvane: --seconds must be between 0 and 1000000\n";
        ok = false;
    }
    // -1 is allowed because it means that no frame count was given; runLevel then derives it from
    // the seconds. 0 is a real count and runs no frame.
    if (o.frames < -1 || o.frames > 1'000'000'000) {
        err << "corvane: --frames must be between 0 and 1000000000\n";
        ok = false;
    }
    for (double t : o.stateAt)
        if (!(t >= 0) || t > 1e6) {
            err << "corvane: --state-at times must be between 0 and 1000000 seconds\n";
            ok = false;
            break;
        }
    if (o.stateEvery < 0) {
        err << "corvane: --state-every must be a positive frame count\n";
        ok = false;
    }
    if (o.screenWidth < 1 || o.screenHeight < 1 || o.screenWidth > 16384 || o.screenHeight > 16384) {
        err << "corvane: --screen must be WIDTHxHEIGHT, each from 1 to 16384 pixels\n";
        ok = false;
    }
    return ok;
}

// The scene to load first: a catalogue entry by name, else a level file given by path.
bool pickScene(const RunOptions& o, Runtime& rt, bool haveCatalogue, SceneEntry& entry, std::ostream& err) {
    // The catalogue is asked first, so a scene name hides a level file of the same path.
    if (const SceneEntry* e = rt.catalogue().byName(o.level)) {
        entry = *e;
        return true;
    }
    std::error_code ec;
    if (fs::is_regular_file(o.level, ec)) {
        // The file's stem becomes the scene name: "levels/Arena.json" is loaded as "Arena".
        entry.name = fs::path(o.level).stem().string();
        entry.buildIndex = -1;
        entry.file = fs::absolute(o.level, ec).string();
        return true;
    }
    err << "corvane: unknown level \"" << level::printableText(o.level) << "\": "
        << (haveCatalogue ? "not in the scene catalogue and not a level file" : "no scene catalogue and not a level file")
        << "\n";
    return false;
}

// An object marked for destruction takes its whole subtree out of the count, even where the
// children are not marked themselves.
std::size_t countObjects(const SceneObject& o) {
    if (o.pendingDestroy()) return 0;
    std::size_t n = 1;
    for (auto* c : o.children()) n += countObjects(*c);
    return n;
}

class ProgressLine {
public:
    ProgressLine(bool on, std::ostream& err, double total) : on_(on), err_(err), total_(total) {}
    void update(double simulated) {
        if (!on_) return;
        auto now = std::chrono::steady_clock::now();
        // last_ starts at construction, so nothing is shown in the first half second of real time,
        // and after that at most one update per half second is written.
        if (now - last_ < std::chrono::milliseconds(500)) return;
        last_ = now;
        shown_ = true;
        err_ << fmt::format("\r{:8.1f} / {:.1f} s simulated", simulated, total_) << std::flush;
    }
    ~ProgressLine() {
        // Blanks the line so that later output does not mix with it. 40 columns are enough: with a
        // total of 10 seconds the text takes 8 + 3 + 4 + 12 = 27.
        if (shown_) err_ << "\r" << std::string(40, ' ') << "\r" << std::flush;
    }

private:
    bool on_;
    bool shown_ = false;
    std::ostream& err_;
    double total_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The file of a snapshot taken during the run: the --state-out name with the moment before its
// extension.
std::string snapshotFile(const std::string& stateOut, const std::string& moment) {
    // "out/run.json" with moment "t1.500" gives "out/run-t1.500.json"; without a --state-out name
    // it is "state-t1.500.json" in the working directory.
    fs::path p(stateOut.empty() ? "state.json" : stateOut);
    return (p.parent_path() / (p.stem().string() + "-" + moment + p.extension().string())).string();
}

// Every byte reaches the file, or false: a full disk shows only when the buffer is flushed,
// and a delayed write error only when the file is closed.
bool writeSnapshot(Runtime& rt, const std::string& file, std::ostream& err) {
    // A failed open sets the stream's fail state and the writes then do nothing, so the test after
    // the flush covers this case too.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << stateSnapshotJson(rt, rt.activeSceneName());
    f.flush();
    const bool written = static_cast<bool>(f);
    f.close();
    if (written && !f.fail()) return true;
    err << "corvane: cannot write the state snapshot to " << file << "\n";
    return false;
}

}  // namespace

// The digit test refuses signs and spaces. from_chars reports a number above 18446744073709551615
// as out of range and leaves seed unchanged, so seed is written only on success.
bool parseSeed(std::string_view text, std::uint64_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size();
}

// Shared by runs, level checks and the schema output, so all three see the same registered types
// and services. Platform types are registered before the game's, and the screen size is set before
// any level is loaded.
std::unique_ptr<Runtime> makeRunRuntime(const RunOptions& o) {
    RuntimeSettings settings;
    settings.seed = o.seed;
    settings.installServices = o.installServices;
    settings.project = o.project;
    auto rt = std::make_unique<Runtime>(settings);
    if (o.registerPlatform) o.registerPlatform(rt->registry());
    if (o.registerGame) o.registerGame(rt->registry());
    if (auto* ui = rt->findService<Ui>()) UiHost::setScreenSize(*ui, o.screenWidth, o.screenHeight);
    return rt;
}

int listLevels(const std::string& levelsDir, std::ostream& out, std::ostream& err) {
    SceneCatalogue catalogue;
    std::vector<std::string> errors;
    if (!loadCatalogueFile(catalogueFile(levelsDir), catalogue, errors)) {
        level::printFaults(err, errors);
        return kExitBad;
    }
    // Scenes without a build index show "-" in its place.
    for (auto& e : catalogue.entries())
        out << fmt::format("{:>3}  {:<24} {}\n", e.buildIndex >= 0 ? std::to_string(e.buildIndex) : "-", e.name, e.file);
    return kExitOk;
}

// Returns kExitBad for anything that prevents or breaks off the run, in which case no summary is
// printed. The lambdas below hold references to this function's locals, so they must not be used
// after it returns.
int runLevel(const RunOptions& o, std::ostream& out, std::ostream& err) {
    if (!checkOptions(o, err)) return kExitBad;
    const auto wallStart = std::chrono::steady_clock::now();

    // The input script first: a broken one should not cost a level load.
    InputScript script;
    if (!o.inputFile.empty()) {
        std::vector<std::string> errors;
        if (!loadInputScript(o.inputFile, script, errors) || !checkInputScript(script, o.fps, errors)) {
            level::printFaults(err, errors);
            return kExitBad;
        }
    }

    auto rt = makeRunRuntime(o);

    const double frame = 1.0 / o.fps;
    Runtime* rtp = rt.get();
    // Lines are stamped with the simulated time at which they are logged, not real time. Verbose
    // lines are dropped unless asked for.
    const int sink = rt->log().addSink([&out, &o, rtp](const LogLine& line) {
        if (line.level == LogLevel::Verbose && !o.verbose) return;
        const char* level = line.level == LogLevel::Warning ? "warning: " : line.level == LogLevel::Error ? "error: " : "";
        out << fmt::format("[{:8.3f}] {}{}\n", rtp->time().unscaledNow(), level, line.text);
    });

    if (auto* prefs = rt->findService<Preferences>()) {
        // ":memory:" opens no file, and an empty option means the default path. Without a store,
        // only an explicit file path is refused, since that request could not be met.
        if (o.prefs != ":memory:") {
            std::string path = o.prefs.empty() ? defaultPreferencesPath() : o.prefs;
            if (path.empty()) rt->log().warning("No preferences file (no home directory); the store stays in memory");
            else StoreHost::openFile(*prefs, path);
        }
    } else if (!o.prefs.empty() && o.prefs != ":memory:") {
        err << "corvane: this build has no preferences store; --prefs cannot be used\n";
        return kExitBad;
    }

    const std::string cataloguePath = catalogueFile(o.levelsDir);
    const std::string catalogueDir = fs::path(cataloguePath).parent_path().string();
    std::error_code ec;
    bool haveCatalogue = fs::is_regular_file(cataloguePath, ec);
    if (haveCatalogue) {
        std::vector<std::string> errors;
        // Loads into the runtime's own catalogue, where pickScene looks up the name, so this must
        // come first.
        if (!loadCatalogueFile(cataloguePath, rt->catalogue(), errors)) {
            level::printFaults(err, errors);
            return kExitBad;
        }
    }
    SceneEntry entry;
    if (!pickScene(o, *rt, haveCatalogue, entry, err)) return kExitBad;

    // The first load's errors are held back and printed once loadSceneNow has failed, followed by
    // their count. Later loads happen during the run and print theirs at once; warnings are
    // printed at once in both cases.
    std::vector<std::string> firstLoadErrors;
    bool firstLoad = true;
    auto report = [&](const SceneEntry& e, const LevelLoadResult& res) {
        // The log goes to `out` and faults to `err`: flushing first keeps every line whole and
        // in order where both reach one terminal or file.
        out << std::flush;
        level::printFaults(err, res.warnings, "warning: ");
        if (firstLoad) firstLoadErrors = res.errors;
        else level::printFaults(err, res.errors);
        if (o.verbose && res.ok) {
            // The service may be absent and the mesh may not be baked; both show as 0 polygons.
            auto* nav = rt->findService<NavigationWorld>();
            rt->log().verbose(fmt::format("Level \"{}\" loaded: {} objects, {} static triangles, navigation mesh of {} polygons",
                                          e.name, res.objectsCreated, res.geometry.triangleCount(),
                                          nav && nav->baked() ? nav->polygonCount() : 0));
        }
        if (o.onLevelLoaded && res.ok) o.onLevelLoaded(*rt, res);
    };
    auto catalogued = levelSceneBuilder(catalogueDir, report);
    rt->setSceneBuilder([&](Runtime& r, const SceneEntry& e) {
        // A level given as a file keeps the name it was given by in messages.
        if (e.buildIndex >= 0 || e.file != entry.file) return catalogued(r, e);
        LevelLoadResult res = loadLevelFile(r, o.level);
        report(e, res);
        return res.ok;
    });
    // The builder above has to be set by now, and firstLoad stays true until this returns so that
    // report keeps the errors for the message below.
    const bool loaded = rt->loadSceneNow(entry);
    firstLoad = false;
    if (!loaded) {
        out << std::flush;
        level::printFaults(err, firstLoadErrors);
        err << "corvane: level \"" << level::printableText(entry.name) << "\" has faults (" << firstLoadErrors.size()
            << "); not started\n";
        return kExitBad;
    }

    InputScriptPlayer player(script, o.fps);
    auto* input = rt->findService<Input>();
    auto* ui = rt->findService<Ui>();
    // A script without events needs no input service, so only a script with something to play is
    // refused.
    if (!script.events.empty() && !input) {
        err << "corvane: this build has no input service; --input cannot be used\n";
        return kExitBad;
    }

    // A given frame count wins over the seconds. Otherwise 2.5 seconds at 60 fps give 150 frames,
    // rounded to the nearest whole frame.
    const auto frames = o.frames >= 0 ? o.frames : static_cast<std::int64_t>(std::llround(o.seconds * o.fps));
    // Snapshot moments: the frame after which each --state-at time is reached (as input events are).
    std::vector<std::pair<std::int64_t, std::string>> moments;
    for (double t : o.stateAt) {
        InputEvent at;
        at.seconds = t;
        // Time 0 maps to frame 0, the state after loading and before the first tick.
        moments.emplace_back(t == 0 ? 0 : eventFrame(at, o.fps), fmt::format("t{:.3f}", t));
    }
    // nextMoment only moves forward, so the moments must be in frame order whatever order the
    // options came in.
    std::stable_sort(moments.begin(), moments.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::size_t nextMoment = 0;
    // Takes all moments due by frame k, then the regular one: with stateEvery 10 that is after
    // frames 10, 20 and so on, but not frame 0. The write stands left of && so that a failure does
    // not keep the remaining snapshots from being tried.
    auto snapshots = [&](std::int64_t k) {
        bool ok = true;
        for (; nextMoment < moments.size() && moments[nextMoment].first <= k; ++nextMoment)
            ok = writeSnapshot(*rt, snapshotFile(o.stateOut, moments[nextMoment].second), err) && ok;
        if (o.stateEvery > 0 && k > 0 && k % o.stateEvery == 0)
            ok = writeSnapshot(*rt, snapshotFile(o.stateOut, "f" + std::to_string(k)), err) && ok;
        return ok;
    };
    auto console = [&rt](const InputEvent& e) { return runConsoleLine(*rt, e); };
    {
        // Lives in its own block so that the line is wiped before the summary is printed.
        ProgressLine progress(o.progress && !o.quiet, err, o.seconds);
        if (!snapshots(0)) return kExitBad;
        // Frames count from 1, as 0 is the state before any tick. A quit request is seen at the
        // top of the loop, so the frame that made it still gets its console lines and snapshots.
        for (std::int64_t k = 1; k <= frames && !rt->quitRequested(); ++k) {
            if (input) player.apply(k, *input, ui, rt->log());
            if (o.beforeTick) o.beforeTick(*rt, k);
            rt->tick(frame);
            // Console lines run after the tick, so they act on the finished frame and their
            // effects show in that frame's snapshot. A non-empty string is a fault and ends the
            // run at once.
            if (std::string fault = player.runConsole(console); !fault.empty()) {
                out << std::flush;
                err << level::printableText(fault) << "\n";
                return kExitBad;
            }
            progress.update(rt->time().unscaledNow());
            if (!snapshots(k)) return kExitBad;
            // Returning false stops the run early but normally: the summary, the final snapshot
            // and the preferences flush still follow.
            if (o.afterTick && !o.afterTick(*rt, k)) break;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    out << "== summary ==\n";
    out << fmt::format("{:<18}{}\n", "level", rt->activeSceneName());
    out << fmt::format("{:<18}{:.3f}\n", "simulated seconds", rt->time().unscaledNow());
    out << fmt::format("{:<18}{}\n", "frames", rt->time().frameCount());
    out << fmt::format("{:<18}{}\n", "physics steps", rt->time().physicsStepCount());
    // Real time measured from before the input script was read, so level loading is included.
    if (!o.quiet) out << fmt::format("{:<18}{:.3f} s\n", "wall time", wall);
    std::size_t objects = 0;
    for (auto* r : rt->roots()) objects += countObjects(*r);
    out << fmt::format("{:<18}{}\n", "objects", objects);
    out << fmt::format("{:<18}{}\n", "scene loads", rt->sceneLoadCount());
    if (auto* stats = rt->findService<Stats>())
        for (auto& [name, v] : stats->counters()) out << fmt::format("{:<18}{}\n", name, counterText(v));
    out << std::flush;

    int code = kExitOk;
    // A failed snapshot only sets the code, so the preferences below are still flushed.
    if (!o.stateOut.empty() && !writeSnapshot(*rt, o.stateOut, err)) code = kExitBad;
    // The run's saves are lost if this last flush fails (the store logged why).
    if (auto* prefs = rt->findService<Preferences>(); prefs && !prefs->flush()) {
        err << "corvane: the preferences store " << prefs->filePath() << " could not be saved; this run's changes are lost\n";
        if (code == kExitOk) code = kExitNotSaved;
    }
    // What the teardown logs would come after the summary; the run is over.
    rt->log().removeSink(sink);
    return code;
}

}  // namespace platform
