// corvane-view: plays a level in a window with what the AI sees drawn over it, or offscreen to
// a screenshot. The simulation is `corvane play`'s.
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "DefaultLevelsDir.h"
#include "GameRegistry.h"
#include "ProjectSettings.h"
#include "viewer/Viewer.h"

namespace {

// "1280x720"
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi stops at the first character it cannot use and reports how many it read, so
        // comparing the counts catches trailing text. In "1280x720" x is 4, a is 4 and b is 3,
        // which equals 8 - 4 - 1; in "1280x720p" b is still 3 but 4 is needed. w and h may already
        // be written when the answer is false; the caller exits then.
        std::size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1;
    } catch (const std::exception&) {
        // stoi throws when a side has no digits, as in "x720", or does not fit an int.
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"corvane-view: watch and play a level, with the AI's view drawn over it"};
    viewer::ViewerOptions o;
    o.run.seconds = 1e6;  // interactive: until the window closes
    o.run.levelsDir = defaultLevelsDir();
    std::string size = "1280x720";
    bool noOverlays = false, noPanel = false;
    std::vector<float> freeCamera;
    app.add_option("LEVEL", o.run.level, "Scene name from the catalogue, or a level file")->required();
    app.add_option("--levels", o.run.levelsDir, "Folder with catalogue.json and the level files")
        ->capture_default_str();
    app.add_option("--input", o.run.inputFile, "Input script to replay (see docs/levels.md)");
    // Capturing the default here would show the 1e6 set above, so the help describes it in words.
    app.add_option("--seconds", o.run.seconds, "Simulated seconds to run (default: until the window is closed)");
    app.add_option("--fps", o.run.fps, "Simulation frames per second (fixed)")->capture_default_str();
    std::string seedText = std::to_string(o.run.seed);
    app.add_option("--seed", seedText, "Seed of the game's random generator (0 to 2^64-1)")->capture_default_str();
    app.add_option("--prefs", o.run.prefs,
                   "Preferences store file; default: the user's data directory; :memory: for none");
    app.add_option("--state-out", o.run.stateOut, "Write a JSON snapshot of every scene object here at the end");
    app.add_flag("--quiet", o.run.quiet, "Leave out what differs between identical runs (wall time)");
    app.add_flag("--verbose", o.run.verbose, "Also print verbose log lines and load details");
    app.add_option("--screenshot", o.screenshot, "Play offscreen to the end and write the last frame as a PNG");
    app.add_option("--size", size, "Window or screenshot size, WIDTHxHEIGHT")->capture_default_str();
    app.add_option("--record", o.record, "Write what was played as an input script");
    app.add_option("--free-camera", freeCamera, "Start with the free-fly camera at X Y Z looking YAW PITCH (degrees)")
        ->expected(5);
    app.add_flag("--no-overlays", noOverlays, "Start with every debug overlay off");
    app.add_flag("--draw-every-frame", o.drawEveryFrame, "With --screenshot: draw every frame, as a window would");
    app.add_flag("--screenshot-panel", o.panelInScreenshot, "With --screenshot: show the side panel in the picture");
    app.add_option("--select", o.select,
                   "Start with this object (a path such as \"Player/Main Camera\") selected in the panel");
    app.add_flag("--no-panel", noPanel, "Start with the side panel hidden (F1 shows it)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help gives 0; any other parse fault gives 2, the same code as the checks below.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // The option stores plain text, so its range is checked here; an omitted --seed is checked
    // too, as the text of the default.
    if (!platform::parseSeed(seedText, o.run.seed)) {
        std::cerr << "corvane-view: --seed must be a whole number from 0 to 18446744073709551615, not \"" << seedText
                  << "\"\n";
        return 2;
    }
    // size holds a default, so this also runs when --size was not given.
    if (!parseSize(size, o.width, o.height)) {
        std::cerr << "corvane-view: --size must read WIDTHxHEIGHT, e.g. 1280x720\n";
        return 2;
    }
    // seconds was preset to 1e6, so its value cannot tell whether the user chose one; count() can.
    // Without this check a screenshot would first play about 11.6 days of simulated time.
    if (!o.screenshot.empty() && !app.count("--seconds")) {
        std::cerr << "corvane-view: --screenshot needs --seconds (the time of the picture)\n";
        return 2;
    }
    // The vector stays empty unless --free-camera was given. For example, the values 0 2 5 90 10
    // put the camera at (0, 2, 5) with yaw 90 and pitch 10.
    if (freeCamera.size() == 5) {
        o.freeFly = true;
        o.freeCamera.position = {freeCamera[0], freeCamera[1], freeCamera[2]};
        o.freeCamera.yaw = freeCamera[3];
        o.freeCamera.pitch = freeCamera[4];
    }
    // Without the flag the overlays keep the defaults of ViewerOptions.
    if (noOverlays) o.overlays = viewer::Overlays::none();
    o.panel = !noPanel;
    o.run.registerGame = &Corvane::registerGameComponents;
    o.run.project = Corvane::projectSettings();
    return viewer::runViewer(o, std::cout, std::cerr);
}
