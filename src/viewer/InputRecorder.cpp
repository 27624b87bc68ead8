/*
 * Merges the events of a replayed script with live desktop changes into one script and writes it
 * as text. frame only gathers: it appends the changes and notes the highest frame seen. The merge
 * is made afresh whenever script is called, so write can be used at any moment without disturbing
 * the recording.
 */
#include "viewer/InputRecorder.h"

#include <algorithm>
#include <fstream>

namespace viewer {

using platform::DesktopInputChange;
using platform::InputEvent;

// Copies every field whatever the kind, so fields that do not matter for a kind just pass through.
InputEvent toScriptEvent(const DesktopInputChange& c, std::int64_t frame) {
    using K = InputEvent::Kind;
    InputEvent e;
    e.frame = frame;
    e.key = c.key;
    e.name = c.axis;
    e.value = c.value;
    e.position = c.position;
    e.touchId = c.touchId;
    switch (c.kind) {
        case DesktopInputChange::Kind::KeyDown: e.kind = K::KeyDown; break;
        case DesktopInputChange::Kind::KeyUp: e.kind = K::KeyUp; break;
        case DesktopInputChange::Kind::Axis: e.kind = K::Axis; break;
        case DesktopInputChange::Kind::Mouse: e.kind = K::Mouse; break;
        case DesktopInputChange::Kind::TouchBegan: e.kind = K::TouchBegan; break;
        case DesktopInputChange::Kind::TouchMoved: e.kind = K::TouchMoved; break;
        case DesktopInputChange::Kind::TouchEnded: e.kind = K::TouchEnded; break;
    }
    return e;
}

void InputRecorder::frame(std::int64_t frame, const std::vector<DesktopInputChange>& changes) {
    // Counts frames without changes too, because this number decides which replayed events script
    // keeps.
    lastFrame_ = std::max(lastFrame_, frame);
    for (const auto& c : changes) desktop_.push_back(toScriptEvent(c, frame));
}

platform::InputScript InputRecorder::script() const {
    struct Entry {
        std::int64_t frame;
        int source;  // 0: the replayed script, 1: the desktop
        std::size_t order;
        InputEvent event;
    };
    std::vector<Entry> all;
    for (std::size_t i = 0; i < replayed_.events.size(); ++i) {
        InputEvent e = replayed_.events[i];
        std::int64_t f = platform::eventFrame(e, fps_);
        // An event due after the last played frame was not reached in this run, so it is left out.
        // The others are pinned to the frame worked out at fps_.
        if (f > lastFrame_) continue;
        e.frame = f;
        all.push_back({f, 0, i, e});
    }
    for (std::size_t i = 0; i < desktop_.size(); ++i) all.push_back({desktop_[i].frame, 1, i, desktop_[i]});
    // Frame, source and order together are unique, so the result is fixed although std::sort is
    // not stable. At frame 120 the script's sixth event still precedes the desktop's first.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        if (a.source != b.source) return a.source < b.source;
        return a.order < b.order;
    });
    platform::InputScript out;
    for (auto& e : all) out.events.push_back(e.event);
    return out;
}

bool InputRecorder::write(const std::string& path, std::string& error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "# Recorded by corvane-view; replay with: corvane play LEVEL --input " << path << "\n";
    f << formatInputScript(script());
    // A stream stays failed once it has failed, so this single test also covers a file that did
    // not open.
    if (!f) {
        error = "cannot write the recording to " + path;
        return false;
    }
    return true;
}

}  // namespace viewer
