/*
 * Collects window events as a queue of changes and replays it into a ScriptedInputSource when
 * apply() is called. The event methods check held_ and touching_ first, so repeated presses and
 * unmatched releases queue nothing. apply() puts a new mouse position in front, appends the look
 * axes at the back and stops early when a key's release follows its press in the same call,
 * leaving the rest queued.
 */
#include "platform/input/DesktopInput.h"

namespace platform {

namespace {

KeyCode mouseKey(int button) {
    switch (button) {
        case 0: return KeyCode::Mouse0;
        case 1: return KeyCode::Mouse1;
        case 2: return KeyCode::Mouse2;
        // Other buttons map to None, which keyDown() rejects and keyUp() cannot find in held_, so
        // they queue nothing.
        default: return KeyCode::None;
    }
}

}  // namespace

DesktopInputChange DesktopInputChange::keyChange(Kind kind, KeyCode key) {
    DesktopInputChange c;
    c.kind = kind;
    c.key = key;
    return c;
}

DesktopInputChange DesktopInputChange::axisChange(std::string axis, float value) {
    DesktopInputChange c;
    c.kind = Kind::Axis;
    c.axis = std::move(axis);
    c.value = value;
    return c;
}

DesktopInputChange DesktopInputChange::pointerChange(Kind kind, Vec2 position, int touchId) {
    DesktopInputChange c;
    c.kind = kind;
    c.position = position;
    c.touchId = touchId;
    return c;
}

void DesktopInputSource::keyDown(KeyCode key) {
    if (key == KeyCode::None || !held_.insert(key).second) return;
    queue(DesktopInputChange::keyChange(Kind::KeyDown, key));
}

void DesktopInputSource::keyUp(KeyCode key) {
    if (held_.erase(key) == 0) return;
    queue(DesktopInputChange::keyChange(Kind::KeyUp, key));
}

void DesktopInputSource::mouseButtonDown(int button, Vec2 position) {
    mouse_ = position;
    mouseMoved_ = true;
    if (button == 0 && mouseAsTouch_) {
        if (touching_) return;
        touching_ = true;
        queue(DesktopInputChange::pointerChange(Kind::TouchBegan, position, kMouseTouchId));
        return;
    }
    keyDown(mouseKey(button));
}

void DesktopInputSource::mouseButtonUp(int button, Vec2 position) {
    mouse_ = position;
    mouseMoved_ = true;
    // If the mode was switched in mid-press, touching_ is already false. The release then goes to
    // keyUp(), which finds no held Mouse0 and ignores it.
    if (button == 0 && touching_) {
        endTouch(position);
        return;
    }
    keyUp(mouseKey(button));
}

void DesktopInputSource::mouseMoved(Vec2 position, Vec2 motion) {
    mouse_ = position;
    mouseMoved_ = true;
    motion_ = motion_ + motion;
    if (touching_) {
        // One move per position: several motion events of a frame collapse into the last.
        if (!queued_.empty() && queued_.back().kind == Kind::TouchMoved) {
            queued_.back().position = position;
            return;
        }
        queue(DesktopInputChange::pointerChange(Kind::TouchMoved, position, kMouseTouchId));
    }
}

void DesktopInputSource::endTouch(Vec2 position) {
    touching_ = false;
    queue(DesktopInputChange::pointerChange(Kind::TouchEnded, position, kMouseTouchId));
}

void DesktopInputSource::setMouseAsTouch(bool on) {
    if (on == mouseAsTouch_) return;
    // A press in progress is closed under the old mode, so the button must be pressed again to
    // count in the new one.
    if (touching_) endTouch(mouse_);
    keyUp(KeyCode::Mouse0);
    mouseAsTouch_ = on;
}

void DesktopInputSource::releaseAll() {
    if (touching_) endTouch(mouse_);
    // Loops over a copy because keyUp() erases from held_, which would invalidate the iterator.
    for (KeyCode k : std::set<KeyCode>(held_)) keyUp(k);
    motion_ = {};
}

std::vector<DesktopInputChange> DesktopInputSource::apply(ScriptedInputSource& target) {
    std::vector<DesktopInputChange> done;
    // The position first, so that a press of this frame happens where the pointer is.
    if (mouseMoved_ && !mouseAsTouch_ &&
        (!mouseReported_ || mouse_.x != reportedMouse_.x || mouse_.y != reportedMouse_.y)) {
        queued_.insert(queued_.begin(), DesktopInputChange::pointerChange(Kind::Mouse, mouse_));
        reportedMouse_ = mouse_;
        mouseReported_ = true;
    }
    mouseMoved_ = false;
    // Ten pixels of motion at the default lookScale of 0.1 give an axis value of 1.
    Vec2 look = mouseLook_ && !mouseAsTouch_ ? motion_ * lookScale : Vec2{};
    motion_ = {};
    // The target keeps an axis value until it is set again, so only differences are queued. Looks
    // of 1, 1, 0 in three calls queue 1, nothing, then 0; without that last entry the view would
    // keep turning.
    if (look.x != lastLook_.x) queued_.push_back(DesktopInputChange::axisChange(kMouseXAxis, look.x));
    if (look.y != lastLook_.y) queued_.push_back(DesktopInputChange::axisChange(kMouseYAxis, look.y));
    lastLook_ = look;
    std::set<KeyCode> pressedNow;
    std::size_t n = 0;
    for (; n < queued_.size(); ++n) {
        const DesktopInputChange& c = queued_[n];
        // With W down, W up, E down queued, this call applies W down and stops. The next call
        // starts with an empty pressedNow, so it applies the other two.
        if (c.kind == Kind::KeyUp && pressedNow.count(c.key)) break;  // the rest waits a frame
        if (c.kind == Kind::KeyDown) pressedNow.insert(c.key);
        switch (c.kind) {
            case Kind::KeyDown: target.pressKey(c.key); break;
            case Kind::KeyUp: target.releaseKey(c.key); break;
            case Kind::Axis: target.setAxis(c.axis, c.value); break;
            case Kind::Mouse: target.setMousePosition(c.position); break;
            case Kind::TouchBegan: target.touchBegin(c.touchId, c.position); break;
            case Kind::TouchMoved: target.touchMove(c.touchId, c.position); break;
            case Kind::TouchEnded: target.touchEnd(c.touchId); break;
        }
    }
    done.assign(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
    return done;
}

}  // namespace platform
