#pragma once
// Records a play-through as an input script: the events of the script the run replays (those
// due by the last frame played) and what the desktop source fed, frame by frame, in the order
// the runner applies them (the script's events of a frame first). Written with frame times
// ("f120"), so a replay at the same frame rate applies every event at the frame it was played.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/DesktopInput.h"
#include "platform/level/InputScript.h"

namespace viewer {

class InputRecorder {
public:
    InputRecorder(const platform::InputScript& replayed, int fps) : replayed_(replayed), fps_(fps) {}
    // Frame `frame` is about to be ticked with these desktop changes.
    void frame(std::int64_t frame, const std::vector<platform::DesktopInputChange>& changes);
    // Everything recorded, as a script.
    platform::InputScript script() const;
    bool write(const std::string& path, std::string& error) const;

private:
    platform::InputScript replayed_;
    int fps_;
    std::int64_t lastFrame_ = 0;
    std::vector<platform::InputEvent> desktop_;
};

// The script event a desktop change is, at `frame`.
platform::InputEvent toScriptEvent(const platform::DesktopInputChange& change, std::int64_t frame);

}  // namespace viewer
