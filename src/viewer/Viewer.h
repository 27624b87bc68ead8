#pragma once
// corvane-view's session: the runner's own run (platform::runLevel: the same runtime, game
// code, level loading, input script and log as `corvane play`) with a window that draws it.
//
// Interactive (no screenshot): one fixed-step simulation frame per 1/fps of wall time (times
// the playback speed), drawn after each frame the wall clock allows; keyboard and mouse feed the
// runtime's Input through the desktop source; the side panel and the viewer's keys (F1..F12)
// steer the session. Offscreen (`screenshot` set): a hidden window, frames as fast as they
// simulate, and one PNG of the last frame.
//
// The log and summary go to `out` exactly as `corvane play` prints them, so a viewer run and a
// runner run of the same level, script and seed print the same bytes (drawing reads only).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/level/Runner.h"
#include "viewer/ViewCamera.h"
#include "viewer/WorldDraw.h"

namespace viewer {

struct ViewerOptions {
    platform::RunOptions run;  // level, input script, seconds, fps, seed, prefs, state-out, quiet...
    int width = 1280, height = 720;
    std::string screenshot;  // a PNG of the last frame; the run is then offscreen
    std::string record;      // writes the play-through here as an input script
    Overlays overlays;
    bool freeFly = false;  // start with the free-fly camera (at freeCamera) instead of the main camera
    FreeFlyCamera freeCamera;
    bool panel = true;               // interactive runs start with the panel shown
    bool drawEveryFrame = false;     // offscreen: draw (unshown) after every frame, as a window would
    bool panelInScreenshot = false;  // the screenshot shows the side panel too
    std::string select;              // the object (by path) the panel starts with selected
    // Called before each frame's events are read (tests push window events here).
    std::function<void(std::int64_t frame)> beforeEvents;
};

// Exit codes as `corvane play`'s; 3 when no window or GL context can be had.
int runViewer(const ViewerOptions& options, std::ostream& out, std::ostream& err);

}  // namespace viewer
