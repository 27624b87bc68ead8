#pragma once
// The Dear ImGui side panel: run controls (pause, single step, playback speed, restart, the
// level picker from the catalogue), overlay toggles, timings, the run counters of the summary,
// the object tree (active flags, tags, layers), the selected object's components with their
// fields as the state snapshot writes them (read-only), and the last log lines.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "viewer/FrameDrawer.h"

namespace platform {
class Runtime;
}

namespace viewer {

// What the panel and the keys ask of the session; the session acts between frames.
struct SessionControls {
    bool paused = false;
    bool stepRequested = false;  // one frame while paused
    float speed = 1.0f;          // playback speed: wall seconds per simulated second is 1 / speed
    bool restartRequested = false;
    std::string loadRequested;  // a catalogue scene to load
    bool mouseAsTouch = false;
    bool quit = false;
};

struct SessionFigures {
    std::int64_t frame = 0;
    double tickMs = 0;    // the last simulation frame (every physics step in it included)
    int stepsInTick = 0;  // physics steps of that frame
    double drawMs = 0;    // the last drawn frame
    double framesPerSecond = 0;
    bool recording = false;
};

inline constexpr std::size_t kPanelLogLines = 200;

class Panel {
public:
    void draw(platform::Runtime& runtime, ViewState& view, SessionControls& controls, const SessionFigures& figures,
              const std::deque<std::string>& log);
    // Selects the object at a path ("Player/Main Camera") and opens the tree down to it.
    void select(platform::Runtime& runtime, const std::string& path);

private:
    platform::Ref<platform::SceneObject> selected_;
    bool reveal_ = false;  // open the tree down to the selection on the next draw
    void tree(platform::Runtime& runtime, platform::SceneObject& object);
};

}  // namespace viewer
