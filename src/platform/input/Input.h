#pragma once
// Input: named axes and buttons from the input configuration, key codes, touches, any-key.
//
// Timing: one snapshot per frame, taken in the frame's input phase (Service::beforeFrameSteps, before
// UI pointer events and frame steps). Every query during the frame reads that snapshot, so
// "went down this frame" is true for exactly one frame per press. Sources (the scripted source
// for tests, bots and replays; a desktop window later) feed raw state; the snapshot is built
// from it.
//
// Unknown axis or button names (not in the configuration) are a configuration error: one error
// line per name ("Input: unknown axis \"X\"" / "Input: unknown button \"X\""), then read as
// 0 / false. Unknown key names in level data or scripts read as KeyCode::None.
// A new touch counts as "any key" on a touch device (a phone has no keys; game over must still
// be leavable).
//
// Axis value = the source's direct value for that name (mouse, sticks; not clamped) plus the
// key part: +1 while a positive key is held, -1 while a negative one is, 0 when both or none.
// A button is held while the source holds it by name or one of its keys is held.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Service.h"

namespace platform {

class Runtime;

// Key codes. 0 means "no key". Values are stable: input scripts and level data may use them.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    LeftShift = 304,
    RightShift = 303,
    LeftControl = 306,
    RightControl = 305,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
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
    PLATFORM_TYPE(InputAxisConfig) {
        FIELD(name);
        FIELD(positive);
        FIELD(negative);
        FIELD(altPositive);
        FIELD(altNegative);
    }
};
struct InputButtonConfig {
    std::string name;
    KeyCode key = KeyCode::None, altKey = KeyCode::None;
    PLATFORM_TYPE(InputButtonConfig) {
        FIELD(name);
        FIELD(key);
        FIELD(altKey);
    }
};
struct InputConfig {
    std::vector<InputAxisConfig> axes;
    std::vector<InputButtonConfig> buttons;
    // The runtime's own: the movement and mouse axes and "Jump", with desktop keys.
    static InputConfig defaults();
    PLATFORM_TYPE(InputConfig) {
        FIELD(axes);
        FIELD(buttons);
    }
};

// What the input service starts with and a level without an input section plays with: the
// project's configuration (RuntimeSettings::project), or InputConfig::defaults() without one.
InputConfig startingInputConfig(const Runtime& runtime);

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
    void touchCancel(int id);
    void clear();  // releases everything, ends every touch, zeroes the axes

private:
    friend class Input;
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> buttons_;
    std::set<KeyCode> keys_;
    Vec2 mouse_;
    bool mouseSet_ = false;
    struct RawTouch {
        int id;
        Vec2 position;
        bool ended = false;
        bool canceled = false;
        bool reported = false;  // seen by a snapshot (so its next phase is not Began)
    };
    RawTouch* findTouch(int id);
    std::vector<RawTouch> touches_;
};

class Input : public Service {
public:
    explicit Input(Runtime& runtime);

    // The service starts with startingInputConfig(); level data replaces it here.
    void setConfig(InputConfig config);
    const InputConfig& config() const { return config_; }

    float axis(std::string_view name) const;
    bool button(std::string_view name) const;      // held
    bool buttonDown(std::string_view name) const;  // went down this frame
    bool buttonUp(std::string_view name) const;
    bool key(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    bool anyKeyDown() const;  // any key or button went down, or a touch began, this frame
    Vec2 mousePosition() const { return mouse_; }
    // Whether the mouse has been moved or its buttons pressed since the start (the UI ignores an
    // untouched mouse so it does not hover whatever sits at the origin).
    bool mouseUsed() const { return mouseUsed_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool touchSupported() const { return touchSupported_; }
    void setTouchSupported(bool on) { touchSupported_ = on; }

private:
    friend struct InputHost;  // the raw source (platform/input/InputHost.h)
    // Takes the snapshot (the runtime calls this in the input phase).
    void beforeFrameSteps() override;

    Runtime& runtime_;
    InputConfig config_;
    ScriptedInputSource source_;
    std::set<std::string, std::less<>> buttons_, buttonsDown_, buttonsUp_, prevButtons_;
    std::set<KeyCode> keys_, keysDown_, keysUp_, prevKeys_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Touch> touches_;
    std::map<int, Vec2> prevTouchPos_;
    Vec2 mouse_;
    bool mouseUsed_ = false;
    bool anyTouchBegan_ = false;
    bool knownAxis(std::string_view name) const;
    bool knownButton(std::string_view name) const;
    // A configured button's membership of one of the snapshot's sets; unknown names warn once.
    bool buttonIn(const std::set<std::string, std::less<>>& set, std::string_view name) const;
    void warnUnknown(std::string_view kind, std::string_view name) const;
    bool touchSupported_ = true;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform

PLATFORM_ENUM_NAMES(platform::KeyCode, {"None", 0}, {"Backspace", 8}, {"Tab", 9}, {"Return", 13}, {"Escape", 27},
                    {"Space", 32}, {"Alpha0", 48}, {"Alpha1", 49}, {"Alpha2", 50}, {"Alpha3", 51}, {"Alpha4", 52},
                    {"Alpha5", 53}, {"Alpha6", 54}, {"Alpha7", 55}, {"Alpha8", 56}, {"Alpha9", 57}, {"A", 97},
                    {"B", 98}, {"C", 99}, {"D", 100}, {"E", 101}, {"F", 102}, {"G", 103}, {"H", 104}, {"I", 105},
                    {"J", 106}, {"K", 107}, {"L", 108}, {"M", 109}, {"N", 110}, {"O", 111}, {"P", 112}, {"Q", 113},
                    {"R", 114}, {"S", 115}, {"T", 116}, {"U", 117}, {"V", 118}, {"W", 119}, {"X", 120}, {"Y", 121},
                    {"Z", 122}, {"Keypad0", 256}, {"Keypad1", 257}, {"Keypad2", 258}, {"Keypad3", 259},
                    {"Keypad4", 260}, {"Keypad5", 261}, {"Keypad6", 262}, {"Keypad7", 263}, {"Keypad8", 264},
                    {"Keypad9", 265}, {"KeypadPeriod", 266}, {"KeypadDivide", 267}, {"KeypadMultiply", 268},
                    {"KeypadMinus", 269}, {"KeypadPlus", 270}, {"KeypadEnter", 271}, {"UpArrow", 273},
                    {"DownArrow", 274}, {"RightArrow", 275}, {"LeftArrow", 276}, {"RightShift", 303},
                    {"LeftShift", 304}, {"RightControl", 305}, {"LeftControl", 306}, {"Mouse0", 323}, {"Mouse1", 324},
                    {"Mouse2", 325});
