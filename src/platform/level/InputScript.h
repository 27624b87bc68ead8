#pragma once
// Input scripts: timed input in a human-writable text file (format: docs/levels.md), replayed
// through the input service's scripted source.
//
//   # walk forward for two seconds, then jump
//   0.5     axis Vertical 1
//   2.5     axis Vertical 0
//   2.5     tap Jump
//   f200    key Mouse0 down
//   3.25s   touch 0 began 400 300
//   3.5     touch 0 moved 480 300
//   3.75    touch 0 ended
//   4       click PauseButton
//   5       call Player CorvaneFPSController HealthkitPickup 25
//   5       set Player CorvaneFPSController Health.currentHealth 10
//   6       timescale 0.5
//
// Each line is a time and a command. A time is seconds of simulated (unscaled) time ("1.5" or
// "1.5s") or a frame number ("f90"; the first frame is 1). An event is applied just before the
// first frame whose time is at or after it, i.e. frame max(1, ceil(seconds * fps)), so at 60 fps
// "1" lands on frame 60. Events of one frame apply in file order. Names with spaces are quoted:
// axis "Mouse X" 0.5. Everything a recording needs (axes, buttons, keys, touches, the mouse) has
// a command, and formatInputScript() writes a script that parses back to the same events.
//
// Faults (unknown command, bad number, unknown key name, a touch that moves before it began...)
// are reported as "file:line: message"; a script with faults is not played.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/input/Input.h"

namespace platform {

class Ui;

struct InputEvent {
    enum class Kind : std::uint8_t {
        Axis, Press, Release, Tap, KeyDown, KeyUp, TouchBegan, TouchMoved, TouchEnded, TouchCanceled, Mouse, Click,
        Call, Set, TimeScale,  // console lines: run through the player's console, not the input source
    };
    Kind kind = Kind::Press;
    double seconds = 0.0;    // when frame < 0
    std::int64_t frame = -1;  // explicit frame number, or -1
    std::string name;        // axis, button or widget name; for console lines the object path
    KeyCode key = KeyCode::None;
    int touchId = 0;
    float value = 0.0f;  // axis value, time scale
    std::string component;  // console lines: the component type
    std::string member;     // console lines: the operation (call) or field path (set)
    std::string valueText;  // console lines: the argument or value as level-format JSON; may be empty
    Vec2 position;       // touch or mouse position (pixels, origin bottom-left)
    int line = 0;        // source line, for messages
};

struct InputScript {
    std::string fileName;
    std::vector<InputEvent> events;  // in file order
};

// Parses a script; false (with one message per fault in `errors`) when it has faults.
bool parseInputScript(std::string_view text, const std::string& fileName, InputScript& out,
                      std::vector<std::string>& errors);
bool loadInputScript(const std::string& path, InputScript& out, std::vector<std::string>& errors);
// The script as text that parses back to the same events.
std::string formatInputScript(const InputScript& script);

// Checks what depends on the frame rate: touches go began, moved..., ended or canceled, in the
// order the events will be applied.
bool checkInputScript(const InputScript& script, int fps, std::vector<std::string>& errors);

// The frame an event is applied at, at `fps` frames per second.
std::int64_t eventFrame(const InputEvent& e, int fps);

// Replays a script into the scripted source, frame by frame.
class InputScriptPlayer {
public:
    InputScriptPlayer(const InputScript& script, int fps);
    // Applies every event due at or before `frame` (the number the coming tick will have).
    // `ui` may be null; clicks then fail with a log line. Console lines due are kept for
    // runConsole().
    void apply(std::int64_t frame, ScriptedInputSource& source, Ui* ui, class Log& log);
    // Runs the console lines apply() kept, in order, at the end of their frame (so they log with
    // its time and the next frame sees what they did). `console` returns a problem ("" when the
    // line ran); the first problem stops them and comes back as "file:line: problem".
    using Console = std::function<std::string(const InputEvent&)>;
    std::string runConsole(const Console& console);
    bool finished() const { return next_ >= events_.size() && pendingReleases_.empty(); }
    std::int64_t lastFrame() const;

private:
    struct Timed {
        std::int64_t frame;
        InputEvent event;
    };
    std::vector<Timed> events_;  // by frame, then file order
    std::string fileName_;
    std::size_t next_ = 0;
    std::vector<std::string> pendingReleases_;  // taps released on the following frame
    std::vector<InputEvent> consoleDue_;
};

}  // namespace platform
