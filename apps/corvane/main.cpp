// corvane: plays a level headless and prints the game's log and a summary.
#include <unistd.h>

#include <iostream>

#include <CLI/CLI.hpp>

#include "DefaultLevelsDir.h"
#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "platform/level/Runner.h"

int main(int argc, char** argv) {
    CLI::App app{"corvane: runs the game's levels headless, driven by input scripts"};
    app.require_subcommand(1);
    app.fallthrough();  // --levels may also follow the subcommand
    std::string levelsDir = defaultLevelsDir();
    app.add_option("--levels", levelsDir, "Folder with catalogue.json and the level files")->capture_default_str();

    platform::RunOptions run;
    CLI::App* play = app.add_subcommand("play", "Play a level headless and print its log and a summary");
    play->add_option("LEVEL", run.level, "Scene name from the catalogue, or a level file")->required();
    play->add_option("--input", run.inputFile, "Input script to replay (see docs/levels.md)");
    play->add_option("--seconds", run.seconds, "Simulated seconds to run")->capture_default_str();
    play->add_option("--fps", run.fps, "Frames per simulated second (fixed)")->capture_default_str();
    play->add_option("--seed", run.seed, "Seed of the game's random generator")->capture_default_str();
    play->add_option("--prefs", run.prefs,
                     "Preferences store file; default: the user's data directory; :memory: for none");
    play->add_option("--state-out", run.stateOut, "Write a JSON snapshot of every scene object here at the end");
    play->add_flag("--quiet", run.quiet, "Leave out what differs between identical runs (wall time, progress)");
    play->add_flag("--verbose", run.verbose, "Also print verbose log lines and load details");

    app.add_subcommand("levels", "List the scene catalogue");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        // Help is a successful request; every other parse fault is a bad-arguments exit.
        return code == 0 ? 0 : 2;
    }

    if (app.got_subcommand("levels")) return platform::listLevels(levelsDir, std::cout, std::cerr);
    run.levelsDir = levelsDir;
    run.progress = isatty(STDERR_FILENO) != 0;
    run.registerGame = &Corvane::registerGameComponents;
    run.project = Corvane::projectSettings();
    return platform::runLevel(run, std::cout, std::cerr);
}
