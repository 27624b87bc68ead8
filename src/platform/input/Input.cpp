/*
 * Holds the raw input state and turns it into the snapshot that queries read. The source's setters
 * may change raw state at any point; beforeFrameSteps() copies it, compares it with the previous
 * snapshot to find presses and releases, and applies the configured key bindings. Raw changes made
 * after that call show up in the next snapshot. Touches are also flagged as reported there, which
 * is how each one gets a beginning and an end in separate snapshots.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace platform {

KeyCode keyCodeFromName(std::string_view name) {
    int v = 0;
    return typeOf<KeyCode>().enumValue(name, v) ? static_cast<KeyCode>(v) : KeyCode::None;
}

std::string keyCodeName(KeyCode code) {
    const char* name = typeOf<KeyCode>().enumName(static_cast<int>(code));
    // A code without a name comes back as its decimal number, so 7 gives "7".
    return name ? name : std::to_string(static_cast<int>(code));
}

InputConfig InputConfig::defaults() {
    InputConfig c;
    // The mouse axes have no keys but still need an entry: the snapshot copies source values for
    // configured names only.
    c.axes = {
        {"Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow},
        {"Vertical", KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow},
        {"Mouse X", KeyCode::None, KeyCode::None, KeyCode::None, KeyCode::None},
        {"Mouse Y", KeyCode::None, KeyCode::None, KeyCode::None, KeyCode::None},
        {"Mouse ScrollWheel", KeyCode::None, KeyCode::None, KeyCode::None, KeyCode::None},
    };
    c.buttons = {
        {"Jump", KeyCode::Space, KeyCode::None},
    };
    return c;
}

InputConfig startingInputConfig(const Runtime& runtime) {
    const auto& project = runtime.project().input;
    return project ? *project : InputConfig::defaults();
}

// ---- scripted source ------------------------------------------------------------------------

void ScriptedInputSource::setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
void ScriptedInputSource::pressButton(std::string name) { buttons_.insert(std::move(name)); }
void ScriptedInputSource::releaseButton(std::string name) { buttons_.erase(name); }
// Keys form a set, so one release undoes any number of presses.
void ScriptedInputSource::pressKey(KeyCode key) {
    if (key != KeyCode::None) keys_.insert(key);
}
void ScriptedInputSource::releaseKey(KeyCode key) { keys_.erase(key); }
void ScriptedInputSource::setMousePosition(Vec2 p) {
    mouse_ = p;
    mouseSet_ = true;
}

ScriptedInputSource::RawTouch* ScriptedInputSource::findTouch(int id) {
    // Finished touches are skipped, so a finger id can begin again while its old touch still waits
    // for its end to be reported. touches_ may then hold two entries with the same id.
    for (auto& t : touches_)
        if (t.id == id && !t.ended && !t.canceled) return &t;
    return nullptr;
}

void ScriptedInputSource::touchBegin(int id, Vec2 position) {
    // A second begin for a finger that is down moves it (a script that missed an end).
    if (RawTouch* t = findTouch(id)) {
        t->position = position;
        return;
    }
    touches_.push_back({id, position});
}
void ScriptedInputSource::touchMove(int id, Vec2 position) {
    if (RawTouch* t = findTouch(id)) t->position = position;
}
void ScriptedInputSource::touchEnd(int id) {
    // Only a mark: the entry must stay until beforeFrameSteps() has reported the end.
    if (RawTouch* t = findTouch(id)) t->ended = true;
}
void ScriptedInputSource::touchCancel(int id) {
    if (RawTouch* t = findTouch(id)) t->canceled = true;
}
void ScriptedInputSource::clear() {
    axes_.clear();
    buttons_.clear();
    keys_.clear();
    // Touches are marked rather than erased so that their end still reaches a snapshot. The mouse
    // position is left as it was.
    for (auto& t : touches_) t.ended = true;
}

// ---- service --------------------------------------------------------------------------------

Input::Input(Runtime& runtime) : runtime_(runtime), config_(startingInputConfig(runtime)) {}

// Until the next snapshot, axis() reads 0 for all names, while the button sets still hold the old
// state. Names already warned about can be logged again, since the new configuration may differ.
void Input::setConfig(InputConfig config) {
    config_ = std::move(config);
    warned_.clear();
    axes_.clear();  // the snapshot keeps one entry per configured axis
}

void Input::beforeFrameSteps() {
    // Keys. Last frame's sets become the previous ones without copying.
    prevKeys_.swap(keys_);
    // Overwrites what the swap left here, the set from two snapshots ago. A key pressed and
    // released between two snapshots leaves no trace in this copy, which is why
    // DesktopInputSource::apply() delays such a release.
    keys_ = source_.keys_;
    keysDown_.clear();
    keysUp_.clear();
    // With W held before and W and Space held now, keysDown_ gets Space and keysUp_ stays empty.
    for (KeyCode k : keys_)
        if (!prevKeys_.count(k)) keysDown_.insert(k);
    for (KeyCode k : prevKeys_)
        if (!keys_.count(k)) keysUp_.insert(k);

    // Reads the new keys_, so it has to follow the copy above. None marks an unbound slot and does
    // not count as held.
    auto held = [&](KeyCode k) { return k != KeyCode::None && keys_.count(k) > 0; };

    // Buttons: held by name from the source or through a configured key.
    prevButtons_.swap(buttons_);
    buttons_.clear();
    for (const auto& b : config_.buttons) {
        if (b.name.empty()) continue;
        if (source_.buttons_.count(b.name) || held(b.key) || held(b.altKey)) buttons_.insert(b.name);
    }
    buttonsDown_.clear();
    buttonsUp_.clear();
    // Presses are found per button, not per key: pressing altKey while key is already held gives
    // no second press, and the button goes up only when both are released.
    for (const auto& b : buttons_)
        if (!prevButtons_.count(b)) buttonsDown_.insert(b);
    for (const auto& b : prevButtons_)
        if (!buttons_.count(b)) buttonsUp_.insert(b);

    // Axes (updated in place: no allocation per frame).
    for (const auto& a : config_.axes) {
        if (a.name.empty()) continue;
        float v = 0.0f;
        if (auto it = source_.axes_.find(a.name); it != source_.axes_.end()) v = it->second;
        float keys = 0.0f;
        if (held(a.positive) || held(a.altPositive)) keys += 1.0f;
        if (held(a.negative) || held(a.altNegative)) keys -= 1.0f;
        // A source value of 0.5 with a positive key held gives 1.5. With both directions held the
        // keys cancel out and 0.5 remains.
        axes_[a.name] = v + keys;
    }

    mouse_ = source_.mouse_;
    // Stays true once set, even after the buttons are released.
    if (source_.mouseSet_ || keys_.count(KeyCode::Mouse0) || keys_.count(KeyCode::Mouse1)) mouseUsed_ = true;

    // Touches: a raw touch is reported Began on its first snapshot, then Moved / Stationary,
    // then Ended (or Canceled) once, after which it is gone. A touch that began and ended
    // between two snapshots is still seen as Began first.
    touches_.clear();
    anyTouchBegan_ = false;
    std::map<int, Vec2> seen;
    auto& raw = source_.touches_;
    for (auto& t : raw) {
        Touch out;
        out.fingerId = t.id;
        out.position = t.position;
        if (!t.reported) {
            out.phase = TouchPhase::Began;
            anyTouchBegan_ = true;
        } else {
            auto prev = prevTouchPos_.find(t.id);
            // A finger that went from (10, 20) to (13, 20) gets a delta of (3, 0). The cancel test
            // comes first below, so a touch both canceled and ended by clear() reports Canceled.
            if (prev != prevTouchPos_.end()) out.deltaPosition = t.position - prev->second;
            if (t.canceled)
                out.phase = TouchPhase::Canceled;
            else if (t.ended)
                out.phase = TouchPhase::Ended;
            else
                out.phase = out.deltaPosition.x != 0.0f || out.deltaPosition.y != 0.0f ? TouchPhase::Moved
                                                                                       : TouchPhase::Stationary;
        }
        touches_.push_back(out);
        // Finished fingers leave no position behind, so a later touch with the same id does not
        // measure its movement from the old one.
        if (out.phase != TouchPhase::Ended && out.phase != TouchPhase::Canceled) seen[t.id] = t.position;
    }
    // Drop the touches whose end has now been reported; the rest have been seen once.
    raw.erase(
        std::remove_if(raw.begin(), raw.end(),
                       [](const ScriptedInputSource::RawTouch& t) { return (t.ended || t.canceled) && t.reported; }),
        raw.end());
    // Must come after the erase, which relies on the flag as it was before this snapshot. Set
    // earlier, it would drop a quick tap right after Began and its Ended would be lost.
    for (auto& t : raw) t.reported = true;
    prevTouchPos_ = std::move(seen);
}

bool Input::knownAxis(std::string_view name) const {
    return std::any_of(config_.axes.begin(), config_.axes.end(), [&](const auto& a) { return a.name == name; });
}

bool Input::knownButton(std::string_view name) const {
    return std::any_of(config_.buttons.begin(), config_.buttons.end(), [&](const auto& b) { return b.name == name; });
}

void Input::warnUnknown(std::string_view kind, std::string_view name) const {
    // The kind is part of the key, so an axis and a button with the same unknown name are each
    // logged.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (warned_.insert(key).second)
        runtime_.log().error("Input: unknown " + std::string(kind) + " \"" + std::string(name) + "\"");
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it != axes_.end()) return it->second;
    // A configured axis can be absent from axes_ before the first snapshot or right after
    // setConfig(); it reads 0 without an error.
    if (!knownAxis(name)) warnUnknown("axis", name);
    return 0.0f;
}

bool Input::buttonIn(const std::set<std::string, std::less<>>& set, std::string_view name) const {
    // The configuration is checked before the set, so a button removed by setConfig() reads false
    // at once, even if the last snapshot had it held.
    if (!knownButton(name)) {
        warnUnknown("button", name);
        return false;
    }
    return set.count(name) > 0;
}

bool Input::button(std::string_view name) const { return buttonIn(buttons_, name); }
bool Input::buttonDown(std::string_view name) const { return buttonIn(buttonsDown_, name); }
bool Input::buttonUp(std::string_view name) const { return buttonIn(buttonsUp_, name); }

bool Input::key(KeyCode k) const { return keys_.count(k) > 0; }
bool Input::keyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
bool Input::keyUp(KeyCode k) const { return keysUp_.count(k) > 0; }

bool Input::anyKeyDown() const {
    // buttonsDown_ is checked as well because a source can press a button by name without any key
    // going down.
    return !keysDown_.empty() || !buttonsDown_.empty() || (touchSupported_ && anyTouchBegan_);
}

}  // namespace platform
