// corvane: plays a level headless and prints the game's log and a summary.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "DefaultLevelsDir.h"
#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/level/Runner.h"

namespace {

// "1280x720" into its two numbers.
bool parseScreen(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    // With one 'x' and a digit on each side, 11 characters leave at most nine digits for either
    // number, so std::stoi below cannot overflow an int: "1x999999999" still fits. "x720" and
    // "1280x" stop here because a side is empty.
    if (x == std::string::npos || x == 0 || x + 1 == text.size() || text.size() > 11) return false;
    // Signs, spaces and a second 'x' fail here, so "-1x5" and "1x2x3" are refused and stoi sees
    // plain digits.
    if (text.find_first_not_of("0123456789x") != std::string::npos || text.find('x', x + 1) != std::string::npos)
        return false;
    // The outputs are written after the checks have passed, so a refused text leaves the caller's
    // values as they were.
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"corvane: runs the game's levels headless, driven by input scripts"};
    // Exactly one subcommand must be given. The tests after parsing rely on it: once levels, check
    // and schema have returned, play is what remains.
    app.require_subcommand(1);
    app.fallthrough();  // --levels may also follow the subcommand
    std::string levelsDir = defaultLevelsDir();
    app.add_option("--levels", levelsDir, "Folder with catalogue.json and the level files")->capture_default_str();

    platform::RunOptions run;
    CLI::App* play = app.add_subcommand("play", "Play a level headless and print its log and a summary");
    play->add_option("LEVEL", run.level, "Scene name from the catalogue, or a level file")->required();
    play->add_option("--input", run.inputFile, "Input script to replay (see docs/levels.md)");
    play->add_option("--seconds", run.seconds, "Simulated seconds to run")->capture_default_str();
    play->add_option("--frames", run.frames, "Run exactly this many frames (instead of --seconds)");
    play->add_option("--fps", run.fps, "Frames per simulated second (fixed)")->capture_default_str();
    // The seed is taken as text so that platform::parseSeed decides what is valid. It starts as
    // the default in run, so an omitted --seed passes through the same check.
    std::string seedText = std::to_string(run.seed);
    play->add_option("--seed", seedText, "Seed of the game's random generator (0 to 2^64-1)")->capture_default_str();
    play->add_option("--prefs", run.prefs,
                     "Preferences store file; default: the user's data directory; :memory: for none");
    play->add_option("--state-out", run.stateOut, "Write a JSON snapshot of every scene object here at the end");
    play->add_option("--state-at", run.stateAt, "Also write a snapshot at each of these simulated times (T1,T2,...)")
        ->delimiter(',');
    play->add_option("--state-every", run.stateEvery, "Also write a snapshot every N frames");
    std::string screen;
    play->add_option("--screen", screen, "Screen size in pixels, WIDTHxHEIGHT (default 1920x1080)");
    play->add_flag("--quiet", run.quiet, "Leave out what differs between identical runs (wall time, progress)");
    play->add_flag("--verbose", run.verbose, "Also print verbose log lines and load details");

    app.add_subcommand("levels", "List the scene catalogue");

    std::vector<std::string> checked;
    bool checkAll = false;
    CLI::App* check = app.add_subcommand("check", "Load levels without playing them; print every fault and warning");
    check->add_option("LEVEL", checked, "Scene names from the catalogue, or level files");
    check->add_flag("--all", checkAll, "Check every scene of the catalogue");
    app.add_subcommand("schema", "Print the JSON Schema of the level format");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error. CLI11 has its own codes for faults, such as 106 for
        // a missing required option; the nonzero ones are folded into 2.
        int code = app.exit(e);
        // Help is a successful request; every other parse fault is a bad-arguments exit.
        return code == 0 ? 0 : 2;
    }

    // Listing needs nothing but the folder, so it returns before the run options are completed.
    if (app.got_subcommand("levels")) return platform::listLevels(levelsDir, std::cout, std::cerr);
    if (!platform::parseSeed(seedText, run.seed)) {
        std::cerr << "corvane: --seed must be a whole number from 0 to 18446744073709551615, not \"" << seedText
                  << "\"\n";
        return 2;
    }
    // check, schema and play all receive run, so its folder, game components and project settings
    // are filled in before any of them starts.
    run.levelsDir = levelsDir;
    // Progress depends on stderr being a terminal; redirected to a file or a pipe, it is off.
    run.progress = isatty(STDERR_FILENO) != 0;
    run.registerGame = &Corvane::registerGameComponents;
    run.project = Corvane::projectSettings();
    if (app.got_subcommand("check")) return platform::checkLevels(run, checked, checkAll, std::cout, std::cerr);
    if (app.got_subcommand("schema")) return platform::printLevelSchema(run, std::cout);
    // An empty text means --screen was not given and leaves the size already in run.
    if (!screen.empty() && !parseScreen(screen, run.screenWidth, run.screenHeight)) {
        std::cerr << "corvane: --screen must be WIDTHxHEIGHT, e.g. 1280x720\n";
        return 2;
    }
    return platform::runLevel(run, std::cout, std::cerr);
}
