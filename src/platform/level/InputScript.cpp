/*
 * Parses timed text lines into events, writes events back as text, checks them and replays them.
 * Parsing splits a line into words, reads the time, then hands the rest to parseCommand, or to
 * parseConsoleLine for `call` and `set`, whose value is JSON. eventFrame turns a time into a frame
 * for both checkInputScript and the player, so the two agree on the order. The player's apply
 * drives the input source and sets console lines aside; runConsole then takes and runs those, so
 * it belongs after apply in each frame.
 */
#include "platform/level/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/Log.h"
#include "platform/input/InputHost.h"
#include "platform/level/FileText.h"
#include "platform/level/ValueReader.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHost.h"

namespace platform {

namespace {

// The cap also keeps eventFrame's cast in range: 1e7 seconds at the largest 32-bit fps is about
// 2.1e16, well inside an int64.
constexpr double kMaxSeconds = 1e7;
constexpr std::int64_t kMaxFrame = 1'000'000'000;

// When `problem` is set, `words` holds only the words before the fault and `end` is still 0, so
// callers look at `problem` first.
struct Tokens {
    std::vector<std::string> words;
    std::string problem;
    std::size_t end = 0;  // where the words read stop
};

// Splits a line into words; double quotes group words, a '#' outside quotes starts a comment.
// With `maxWords` it stops after that many words (the rest is read in another syntax).
Tokens tokenize(std::string_view line, std::size_t maxWords = std::string_view::npos) {
    Tokens t;
    std::size_t i = 0;
    while (i < line.size() && t.words.size() < maxWords) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // `i` stays on the '#', so `end` points at the comment and not past it.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            // There is no escape syntax: the next double quote closes the name, so a name cannot
            // contain one. An empty pair of quotes still yields a word, an empty one.
            std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                t.problem = "unterminated quoted name";
                return t;
            }
            word = std::string(line.substr(i + 1, end - i - 1));
            i = end + 1;
            // Refuses "Mouse X"0.5, which would otherwise split into two words without a space
            // between them. A '#' may follow directly, as it starts a comment.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                t.problem = "a quoted name must be followed by a space";
                return t;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                if (line[i] == '"') {
                    t.problem = "a double quote inside a name (quote the whole name instead)";
                    return t;
                }
                word += line[i++];
            }
        }
        t.words.push_back(std::move(word));
    }
    // After a stop at `maxWords` this is the index just behind the last word, so the rest of the
    // line still has its leading blanks.
    t.end = i;
    return t;
}

// The level-format JSON value after the head words of a console line, without a trailing
// comment (a '#' may sit inside a JSON string, so the first cut that parses wins).
bool consoleValue(std::string_view rest, std::string& out) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    };
    // Tries ever longer prefixes, each ending at the next '#', and finally the whole text. For
    // `"a#b" # note` the first cut leaves `"a`, which is not JSON; the second leaves `"a#b"`,
    // which is accepted.
    for (std::size_t cut = 0;; ++cut) {
        cut = rest.find('#', cut);
        std::string_view text = trim(rest.substr(0, cut));
        // Nothing before the comment counts as success with an empty value; the caller decides
        // whether a value is required.
        if (text.empty()) {
            out.clear();
            return true;
        }
        if (level::Json::accept(text)) {
            out = std::string(text);
            return true;
        }
        // The whole text has now been tried. Leaving here also matters for the loop: incrementing
        // npos would wrap to 0 and start the search again.
        if (cut == std::string_view::npos) return false;
    }
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, out);
    // The whole word must be consumed, so "1.5x" fails, and isfinite refuses the "inf" and "nan"
    // that from_chars accepts.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

bool parseFloat(const std::string& s, float& out) {
    double d = 0;
    // The bound lies far below the largest float (about 3.4e38), so the narrowing cannot overflow.
    if (!parseDouble(s, d) || std::fabs(d) > 1e30) return false;
    out = static_cast<float>(d);
    return true;
}

bool parseInt(const std::string& s, std::int64_t& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Sets either `frame` or `seconds` and leaves the other at its default; a `frame` still at -1
// tells eventFrame to use the seconds. "f90" gives frame 90 and "1.5s" gives 1.5 seconds. A lone
// "f" is too short for the frame branch and then fails as a number.
bool parseTime(const std::string& w, InputEvent& e) {
    if (w.size() > 1 && (w[0] == 'f' || w[0] == 'F')) {
        std::int64_t f = 0;
        if (!parseInt(w.substr(1), f) || f < 1 || f > kMaxFrame) return false;
        e.frame = f;
        return true;
    }
    std::string s = w;
    if (!s.empty() && s.back() == 's') s.pop_back();
    double t = 0;
    if (!parseDouble(s, t) || t < 0 || t > kMaxSeconds) return false;
    e.seconds = t;
    return true;
}

std::string quoted(const std::string& name) {
    // An empty name needs the quotes to remain a word at all, and an unquoted '#' would turn the
    // rest of the line into a comment.
    bool plain = !name.empty() && name.find_first_of(" \t\r#") == std::string::npos;
    return plain ? name : "\"" + name + "\"";
}

// The shortest text that reads back to the same float or double.
template <class F>
std::string number(F v) {
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
    // the error code is not read.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Parses the command words (after the time) into `e`; returns a problem or "".
std::string parseCommand(const std::vector<std::string>& w, InputEvent& e) {
    using K = InputEvent::Kind;
    // Needs at least two words, which parseInputScript has checked. On a problem `e` may be partly
    // filled; the caller then drops it.
    const std::string& cmd = w[1];
    const std::size_t n = w.size();
    // `count` includes the time and the command itself, so "axis NAME VALUE" needs 4.
    auto needs = [&](std::size_t count, const char* usage) -> std::string {
        return n == count ? "" : std::string("usage: <time> ") + usage;
    };
    if (cmd == "axis") {
        if (auto p = needs(4, "axis NAME VALUE"); !p.empty()) return p;
        e.kind = K::Axis;
        e.name = w[2];
        if (!parseFloat(w[3], e.value)) return "\"" + w[3] + "\" is not a number";
        return "";
    }
    if (cmd == "press" || cmd == "release" || cmd == "tap" || cmd == "click") {
        if (auto p = needs(3, (cmd + " NAME").c_str()); !p.empty()) return p;
        e.kind = cmd == "press" ? K::Press : cmd == "release" ? K::Release : cmd == "tap" ? K::Tap : K::Click;
        e.name = w[2];
        return e.name.empty() ? "an empty name" : "";
    }
    if (cmd == "key") {
        if (auto p = needs(4, "key KEY down|up"); !p.empty()) return p;
        e.key = keyCodeFromName(w[2]);
        if (e.key == KeyCode::None) return "unknown key \"" + w[2] + "\"";
        if (w[3] == "down")
            e.kind = K::KeyDown;
        else if (w[3] == "up")
            e.kind = K::KeyUp;
        else
            return "a key goes \"down\" or \"up\", not \"" + w[3] + "\"";
        return "";
    }
    if (cmd == "touch") {
        if (n < 4) return "usage: <time> touch ID began|moved X Y, or touch ID ended|canceled";
        std::int64_t id = 0;
        // The range is checked on the 64-bit value, before the cast to int below could cut off a
        // large number.
        if (!parseInt(w[2], id) || id < 0 || id > 1000) return "\"" + w[2] + "\" is not a touch id (0-1000)";
        e.touchId = static_cast<int>(id);
        const std::string& phase = w[3];
        if (phase == "began" || phase == "moved") {
            // Six words with the time: "3.5 touch 0 moved 480 300". Ending a touch takes no
            // position, hence four words there.
            if (n != 6) return "usage: <time> touch ID " + phase + " X Y";
            e.kind = phase == "began" ? K::TouchBegan : K::TouchMoved;
            if (!parseFloat(w[4], e.position.x) || !parseFloat(w[5], e.position.y))
                return "touch position must be two numbers";
            return "";
        }
        if (phase == "ended" || phase == "canceled") {
            if (n != 4) return "usage: <time> touch ID " + phase;
            e.kind = phase == "ended" ? K::TouchEnded : K::TouchCanceled;
            return "";
        }
        return "unknown touch phase \"" + phase + "\" (began, moved, ended, canceled)";
    }
    if (cmd == "timescale") {
        if (auto p = needs(3, "timescale X"); !p.empty()) return p;
        e.kind = K::TimeScale;
        // Zero is accepted; negative values are not, and parseFloat has already refused NaN and
        // infinity.
        if (!parseFloat(w[2], e.value) || e.value < 0) return "\"" + w[2] + "\" is not a time scale (a number from 0)";
        return "";
    }
    if (cmd == "mouse") {
        if (auto p = needs(4, "mouse X Y"); !p.empty()) return p;
        e.kind = K::Mouse;
        if (!parseFloat(w[2], e.position.x) || !parseFloat(w[3], e.position.y))
            return "mouse position must be two numbers";
        return "";
    }
    return "unknown command \"" + cmd +
           "\" (axis, press, release, tap, key, touch, mouse, click, call, set, timescale)";
}

// "call OBJECT COMPONENT OPERATION [ARG]" and "set OBJECT COMPONENT FIELD VALUE": four names,
// then a value in the level format's JSON syntax.
std::string parseConsoleLine(std::string_view line, InputEvent& e) {
    // Five words are the time, the command and three names. Reading `words[1]` before looking at
    // `problem` is valid because parseInputScript has already split off the first two words of
    // this same line without a fault.
    Tokens head = tokenize(line, 5);
    const bool call = head.words[1] == "call";
    const char* usage =
        call ? "usage: <time> call OBJECT COMPONENT OPERATION [ARG]" : "usage: <time> set OBJECT COMPONENT FIELD VALUE";
    if (!head.problem.empty()) return head.problem;
    if (head.words.size() < 5) return usage;
    e.kind = call ? InputEvent::Kind::Call : InputEvent::Kind::Set;
    e.name = head.words[2];
    e.component = head.words[3];
    e.member = head.words[4];
    if (e.name.empty() || e.component.empty() || e.member.empty()) return "an empty name";
    if (!consoleValue(line.substr(head.end), e.valueText))
        return "\"" + std::string(line.substr(head.end)) + "\" is not a value in the level format (JSON)";
    // A `call` may go without an argument, but a `set` with nothing to assign is a usage fault.
    if (!call && e.valueText.empty()) return usage;
    return "";
}

}  // namespace

// Walks the events in the order the player will apply them, tracking which touches are down. Run
// it with the player's fps, since another rate can put events on other frames and so change their
// order. Only faults added by this call make it return false; `errors` may already hold others.
bool checkInputScript(const InputScript& s, int fps, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    std::vector<std::pair<std::int64_t, const InputEvent*>> order;
    for (auto& e : s.events) order.emplace_back(eventFrame(e, fps), &e);
    // Stable, because events on one frame must keep their file order: at 60 fps a touch that
    // begins at 1.001 and ends at 1.002 has both events on frame 61.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::map<int, bool> down;
    for (auto& [f, e] : order) {
        using K = InputEvent::Kind;
        if (e->kind == K::TouchBegan) {
            // An id not seen before is inserted as false, that is, not down.
            if (down[e->touchId])
                errors.push_back(s.fileName + ":" + std::to_string(e->line) + ": touch " + std::to_string(e->touchId) +
                                 " began while already down");
            down[e->touchId] = true;
        } else if (e->kind == K::TouchMoved || e->kind == K::TouchEnded || e->kind == K::TouchCanceled) {
            if (!down[e->touchId])
                errors.push_back(s.fileName + ":" + std::to_string(e->line) + ": touch " + std::to_string(e->touchId) +
                                 " is not down");
            // A move keeps the touch down; ending or canceling it frees the id for a new `began`.
            if (e->kind != K::TouchMoved) down[e->touchId] = false;
        }
    }
    return errors.size() == before;
}

std::int64_t eventFrame(const InputEvent& e, int fps) {
    // An explicit frame wins over the seconds and does not depend on `fps`.
    if (e.frame >= 1) return e.frame;
    // The small subtraction absorbs rounding noise: 0.07 * 100 comes out as 7.000000000000001,
    // which ceil alone would push to frame 8 instead of 7. Time 0 would give frame 0, so the
    // result is raised to 1.
    double f = std::ceil(e.seconds * fps - 1e-6);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(f));
}

bool parseInputScript(std::string_view text, const std::string& fileName, InputScript& out,
                      std::vector<std::string>& errors) {
    // Earlier events in `out` are dropped, while `errors` is only appended to. A faulty line adds
    // one message and is skipped, so a single pass reports all faulty lines, and `out` holds the
    // good ones even when the result is false.
    out.fileName = fileName;
    out.events.clear();
    const std::size_t before = errors.size();
    int lineNo = 0;
    std::size_t start = 0;
    // `<=` lets a last line without a newline, or an empty text, go through the body; `start` then
    // becomes size + 1 and ends the loop. A text ending in a newline gets one extra empty line,
    // which yields no words.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Console lines carry a value in the level's JSON syntax, read apart from the words.
        Tokens t = tokenize(line, 2);
        // Only the first two words have been split so far, because a value such as ["a"] has
        // quotes inside a word, which tokenize refuses.
        const bool consoleLine =
            t.problem.empty() && t.words.size() == 2 && (t.words[1] == "call" || t.words[1] == "set");
        // Any other line is split again in full, which also brings up faults behind the second
        // word.
        if (!consoleLine) t = tokenize(line);
        auto fault = [&](const std::string& m) {
            errors.push_back(fileName + ":" + std::to_string(lineNo) + ": " + m);
        };
        if (!t.problem.empty()) {
            fault(t.problem);
            continue;
        }
        // Blank lines and lines holding only a comment end here, but they have been counted, so
        // line numbers in messages match the file.
        if (t.words.empty()) continue;
        InputEvent e;
        e.line = lineNo;
        if (!parseTime(t.words[0], e)) {
            fault("\"" + t.words[0] + "\" is not a time (seconds like 1.5 or 1.5s, or a frame like f90)");
            continue;
        }
        if (t.words.size() < 2) {
            fault("a time needs a command after it");
            continue;
        }
        if (consoleLine) {
            if (std::string p = parseConsoleLine(line, e); !p.empty())
                fault(p);
            else
                out.events.push_back(std::move(e));
            continue;
        }
        if (std::string p = parseCommand(t.words, e); !p.empty()) {
            fault(p);
            continue;
        }
        out.events.push_back(std::move(e));
    }
    return errors.size() == before;
}

bool loadInputScript(const std::string& path, InputScript& out, std::vector<std::string>& errors) {
    std::string text, problem;
    // If the file cannot be read, `out` keeps its previous content. Otherwise the path serves as
    // the file name in every message.
    if (!level::readFileText(path, text, problem)) {
        errors.push_back(path + ": cannot read the input script: " + problem);
        return false;
    }
    return parseInputScript(text, path, out, errors);
}

std::string formatInputScript(const InputScript& script) {
    using K = InputEvent::Kind;
    std::string out;
    for (const auto& e : script.events) {
        // The same test as in eventFrame, so the text keeps the form of time that decides when the
        // event runs.
        out += e.frame >= 1 ? "f" + std::to_string(e.frame) : number(e.seconds);
        out += ' ';
        switch (e.kind) {
            case K::Axis: out += "axis " + quoted(e.name) + " " + number(e.value); break;
            case K::Press: out += "press " + quoted(e.name); break;
            case K::Release: out += "release " + quoted(e.name); break;
            case K::Tap: out += "tap " + quoted(e.name); break;
            case K::Click: out += "click " + quoted(e.name); break;
            case K::KeyDown: out += "key " + keyCodeName(e.key) + " down"; break;
            case K::KeyUp: out += "key " + keyCodeName(e.key) + " up"; break;
            case K::TouchBegan:
            case K::TouchMoved:
                out += "touch " + std::to_string(e.touchId) + (e.kind == K::TouchBegan ? " began " : " moved ") +
                       number(e.position.x) + " " + number(e.position.y);
                break;
            case K::TouchEnded: out += "touch " + std::to_string(e.touchId) + " ended"; break;
            case K::TouchCanceled: out += "touch " + std::to_string(e.touchId) + " canceled"; break;
            case K::Mouse: out += "mouse " + number(e.position.x) + " " + number(e.position.y); break;
            case K::Call:
            case K::Set:
                // The names are quoted where needed, but the value goes out as it is: it is JSON
                // already, and consoleValue reads it back from the rest of the line.
                out += std::string(e.kind == K::Call ? "call " : "set ") + quoted(e.name) + " " + quoted(e.component) +
                       " " + quoted(e.member) + (e.valueText.empty() ? "" : " " + e.valueText);
                break;
            case K::TimeScale: out += "timescale " + number(e.value); break;
        }
        out += '\n';
    }
    return out;
}

// Copies the events and fixes their frames once, so the player does not depend on `script`
// afterwards. The stable sort keeps file order within a frame and lets applyDue work through the
// list with a single index.
InputScriptPlayer::InputScriptPlayer(const InputScript& script, int fps) : fileName_(script.fileName) {
    for (const auto& e : script.events) events_.push_back({eventFrame(e, fps), e});
    std::stable_sort(events_.begin(), events_.end(), [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
}

// The list is sorted, so the last entry has the highest frame; 0 means there are no events. A tap
// on that frame is still released one apply later, which finished() takes into account.
std::int64_t InputScriptPlayer::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

void InputScriptPlayer::apply(std::int64_t frame, ScriptedInputSource& source, Ui* ui, Log& log) {
    // Without a configuration there is nothing to compare names with, so this way of applying
    // gives no warnings about unknown ones.
    applyDue(frame, source, nullptr, ui, log);
}

void InputScriptPlayer::apply(std::int64_t frame, Input& input, Ui* ui, Log& log) {
    applyDue(frame, InputHost::source(input), &input.config(), ui, log);
}

// Warns about an axis or button name the configuration lacks; the event is applied all the same.
void InputScriptPlayer::checkName(const InputEvent& e, const InputConfig& config, Log& log) {
    using K = InputEvent::Kind;
    const bool axis = e.kind == K::Axis;
    if (!axis && e.kind != K::Press && e.kind != K::Release && e.kind != K::Tap) return;
    const bool known =
        axis ? std::any_of(config.axes.begin(), config.axes.end(), [&](auto& a) { return a.name == e.name; })
             : std::any_of(config.buttons.begin(), config.buttons.end(), [&](auto& b) { return b.name == e.name; });
    const char* kind = axis ? "axis" : "button";
    // insert reports true only the first time, so a name used on many lines is logged once. The
    // kind in the key keeps an axis and a button of the same name apart.
    if (!known && warnedNames_.insert(std::string(kind) + ":" + e.name).second)
        log.warning("Input script line " + std::to_string(e.line) + ": no " + kind + " \"" + e.name +
                    "\" in the input configuration");
}

void InputScriptPlayer::applyDue(std::int64_t frame, ScriptedInputSource& source, const InputConfig* config, Ui* ui,
                                 Log& log) {
    using K = InputEvent::Kind;
    // Taps from the previous call are released before new events are applied, so tapping one
    // button on two successive frames gives press, release, press. The list is cleared here
    // because the loop below fills it with this call's taps.
    for (auto& name : pendingReleases_) source.releaseButton(name);
    pendingReleases_.clear();
    // `<=` catches up when frame numbers are skipped: a jump from 9 to 12 applies the events of
    // 10, 11 and 12 in order. `next_` only moves forward, so an event is applied once.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const InputEvent& e = events_[next_].event;
        if (config) checkName(e, *config, log);
        switch (e.kind) {
            case K::Axis: source.setAxis(e.name, e.value); break;
            case K::Press: source.pressButton(e.name); break;
            case K::Release: source.releaseButton(e.name); break;
            case K::Tap:
                source.pressButton(e.name);
                pendingReleases_.push_back(e.name);
                break;
            case K::KeyDown: source.pressKey(e.key); break;
            case K::KeyUp: source.releaseKey(e.key); break;
            case K::TouchBegan: source.touchBegin(e.touchId, e.position); break;
            case K::TouchMoved: source.touchMove(e.touchId, e.position); break;
            case K::TouchEnded: source.touchEnd(e.touchId); break;
            case K::TouchCanceled: source.touchCancel(e.touchId); break;
            case K::Mouse: source.setMousePosition(e.position); break;
            case K::Click: {
                // Pressed in the frame's pointer-event phase, like a finger on the button.
                auto missing = [&log, line = e.line, name = e.name] {
                    log.warning("Input script line " + std::to_string(line) + ": no clickable button \"" + name + "\"");
                };
                if (!ui)
                    missing();
                else
                    UiHost::pressNextFrame(*ui, e.name, [missing](bool pressed) {
                        if (!pressed) missing();
                    });
                break;
            }
            // Kept as copies until runConsole is called, so they take effect after the input
            // events of this frame.
            case K::Call:
            case K::Set:
            case K::TimeScale: consoleDue_.push_back(e); break;
        }
    }
}

std::string InputScriptPlayer::runConsole(const Console& console) {
    std::vector<InputEvent> due;
    // The queue is emptied before anything runs, so lines after a failing one are dropped and not
    // run again on a later frame.
    due.swap(consoleDue_);
    for (const InputEvent& e : due) {
        // An empty `console` is reported as a problem on the first line due; with no lines due it
        // does not matter.
        std::string problem = console ? console(e) : "console lines need a runtime to run in";
        if (!problem.empty()) return fileName_ + ":" + std::to_string(e.line) + ": " + problem;
    }
    return "";
}

}  // namespace platform
