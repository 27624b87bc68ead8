#pragma once
// The desktop source: a window's keyboard and mouse turned into the Input service's raw state.
//
// A window program reports what happens between two frames (keys, mouse buttons, motion); the
// source queues it and apply() hands it to the raw source just before the frame's tick, in the
// order it happened, after the frame's scripted events. apply() returns what it changed, so a
// recorder can write the play-through out as an input script.
//
// - Keys: a key held down reports once (window key repeat is ignored); mouse buttons are the
//   keys Mouse0..Mouse2. A key pressed and released between two frames (a quick click) is held
//   for one frame: its release, and whatever came after it, waits for the next frame.
// - Mouse look: while on (the cursor is locked to the window), the motion since the last frame
//   becomes the "Mouse X" / "Mouse Y" axes (pixels times lookScale, y up), and 0 once it stops.
// - The mouse position (pixels of the UI screen, origin bottom-left) is reported when it moved.
// - Mouse as touch: while on, the left button is finger 0 (began on press, moved while held,
//   ended on release) instead of Mouse0, so touch controls can be tried without a phone. As on
//   a phone there is then no mouse: no position and no mouse look.
// Positions are already in UI screen pixels: the window program scales its own coordinates.
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/input/Input.h"

namespace platform {

struct DesktopInputChange {
    enum class Kind { KeyDown, KeyUp, Axis, Mouse, TouchBegan, TouchMoved, TouchEnded };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    std::string axis;
    float value = 0.0f;
    Vec2 position;
    int touchId = 0;

    static DesktopInputChange keyChange(Kind kind, KeyCode key);
    static DesktopInputChange axisChange(std::string axis, float value);
    // Mouse and touches: a position (and a finger).
    static DesktopInputChange pointerChange(Kind kind, Vec2 position, int touchId = 0);
};

class DesktopInputSource {
public:
    static constexpr const char* kMouseXAxis = "Mouse X";
    static constexpr const char* kMouseYAxis = "Mouse Y";
    static constexpr int kMouseTouchId = 0;

    float lookScale = 0.1f;  // axis units per pixel of motion

    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // button 0 left, 1 right, 2 middle
    void mouseButtonDown(int button, Vec2 position);
    void mouseButtonUp(int button, Vec2 position);
    // `motion`: window pixels since the last event, y up.
    void mouseMoved(Vec2 position, Vec2 motion);
    void setMouseLook(bool on) { mouseLook_ = on; }
    bool mouseLook() const { return mouseLook_; }
    // Switching ends a touch in progress or releases Mouse0.
    void setMouseAsTouch(bool on);
    bool mouseAsTouch() const { return mouseAsTouch_; }
    // The window lost focus: every held key goes up and a touch in progress ends.
    void releaseAll();

    // Applies the queued changes, then this frame's mouse-look axes, to `target`.
    std::vector<DesktopInputChange> apply(ScriptedInputSource& target);

private:
    using Kind = DesktopInputChange::Kind;
    std::vector<DesktopInputChange> queued_;
    std::set<KeyCode> held_;
    bool mouseLook_ = false, mouseAsTouch_ = false, touching_ = false;
    Vec2 motion_, lastLook_, mouse_, reportedMouse_;
    bool mouseMoved_ = false, mouseReported_ = false;
    void queue(DesktopInputChange c) { queued_.push_back(std::move(c)); }
    void endTouch(Vec2 position);
};

}  // namespace platform
