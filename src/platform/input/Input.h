#pragma once
// Input: named axes and buttons from the input configuration, key codes, touches, any-key.
//
// Timing: one snapshot per frame, taken in the frame's input phase (Service::beginFrame, before
// UI pointer events and frame steps). Every query during the frame reads that snapshot, so
// "went down this frame" is true for exactly one frame per press. Sources (the scripted source
// for tests, bots and replays; a desktop window later) feed raw state; the snapshot is built
// from it.
//
// Unknown axis or button names are a configuration error: logged once per name, read as 0/false.
// A new touch counts as "any key" (a phone has no keys; game over must still be leavable).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Service.h"

namespace platform {

class Runtime;

// Key codes. 0 means "no key". Values are stable: input scripts and level data may use them.
enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    LeftShift = 304, RightShift = 303, LeftControl = 306, RightControl = 305,
    Mouse0 = 323, Mouse1, Mouse2,
};
// Name <-> code for input scripts and level data ("Mouse0", "KeypadMinus", "W", ...).
KeyCode keyCodeFromName(std::string_view name);  // KeyCode::None when unknown
std::string keyCodeName(KeyCode code);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The input configuration (level data): which keys drive the named buttons and axes.
struct InputAxisConfig {
    std::string name;
    KeyCode positive = KeyCode::None, negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None, altNegative = KeyCode::None;
};
struct InputButtonConfig {
    std::string name;
    KeyCode key = KeyCode::None, altKey = KeyCode::None;
};
struct InputConfig {
    std::vector<InputAxisConfig> axes;
    std::vector<InputButtonConfig> buttons;
    static InputConfig defaults();  // the game's axes and buttons with desktop keys
};

// Raw state written by a source; the service turns it into the frame snapshot.
class ScriptedInputSource {
public:
    void setAxis(std::string name, float value);  // direct axis value (mouse, sticks); sticky
    void pressButton(std::string name);
    void releaseButton(std::string name);
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    void setMousePosition(Vec2 p);
    // Touches: begin, move to a position, end. Ids are the finger ids.
    void touchBegin(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchEnd(int id);
    void clear();

private:
    friend class Input;
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> buttons_;
    std::set<KeyCode> keys_;
    Vec2 mouse_;
    struct RawTouch {
        int id;
        Vec2 position;
        bool ended = false;
    };
    std::vector<RawTouch> touches_;
};

class Input : public Service {
public:
    explicit Input(Runtime& runtime);

    void setConfig(InputConfig config);
    const InputConfig& config() const { return config_; }
    ScriptedInputSource& source() { return source_; }

    float axis(std::string_view name) const;
    bool button(std::string_view name) const;      // held
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;
    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKeyDown() const;  // any key or button went down, or a touch began, this frame
    Vec2 mousePosition() const { return mouse_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return touchSupported_; }
    void setTouchSupported(bool on) { touchSupported_ = on; }

    // Takes the snapshot (the runtime calls this in the input phase).
    void beginFrame() override;

private:
    Runtime& runtime_;
    InputConfig config_;
    ScriptedInputSource source_;
    std::set<std::string, std::less<>> buttons_, buttonsDown_, buttonsUp_, prevButtons_;
    std::set<KeyCode> keys_, keysDown_, keysUp_, prevKeys_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Touch> touches_;
    std::map<int, Vec2> prevTouchPos_;
    Vec2 mouse_;
    bool anyTouchBegan_ = false;
    bool touchSupported_ = true;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
