#pragma once
// Where the JSON parser is, while it parses (internal to the json and level areas, which hold
// the JSON library). Given to the library's parse() as its callback, it follows the members and
// elements being read, so that a fault the parser raises mid-text (a number too large for a
// double) or a key given twice in one object can be named by its member path.
//
//   ParsePath<Json> path;
//   Json j = Json::parse(text, std::ref(path));   // on an exception, path.where() names the spot
#include <cstddef>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::json {

// One step of a member path: a member of an object, or an element of an array.
struct PathStep {
    bool element = false;
    std::string key;        // members
    std::size_t index = 0;  // elements
};

// "a.b[2].c" (empty for the whole text).
inline std::string pathText(const std::vector<PathStep>& steps) {
    std::string out;
    for (const PathStep& s : steps)
        out = s.element ? out + "[" + std::to_string(s.index) + "]" : out.empty() ? s.key : out + "." + s.key;
    return out;
}

// Thrown out of the parse when the text nests deeper than ParsePath::maxDepth.
struct NestedTooDeeply : std::runtime_error {
    explicit NestedTooDeeply(std::size_t limit)
        : std::runtime_error("nested deeper than " + std::to_string(limit) + " arrays and objects") {}
};

template <class Json>
class ParsePath {
public:
    // Called for a key that its object already had (the path to that object, and the key), for
    // the first `maxDuplicates` of them; the rest are only counted, so that a hostile text costs
    // no more than its size.
    std::function<void(const std::vector<PathStep>& object, const std::string& key)> onDuplicateKey;
    std::size_t maxDuplicates = 100;
    std::size_t unreportedDuplicates() const { return skipped_; }
    // Deeper nesting stops the parse with NestedTooDeeply; 0: any depth.
    std::size_t maxDepth = 0;

    bool operator()(int /*depth*/, typename Json::parse_event_t event, Json& parsed) {
        using E = typename Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                if (maxDepth && frames_.size() >= maxDepth) throw NestedTooDeeply(maxDepth);
                frames_.push_back({event == E::array_start, {}, 0, {}});
                break;
            case E::key: {
                Frame& f = frames_.back();
                f.key = parsed.template get<std::string>();
                if (onDuplicateKey && !f.keys.insert(f.key).second) {
                    if (reported_ < maxDuplicates) {
                        ++reported_;
                        onDuplicateKey(steps(frames_.size() - 1), f.key);
                    } else {
                        ++skipped_;
                    }
                }
                break;
            }
            case E::value: elementDone(); break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                elementDone();
                break;
        }
        return true;  // keep everything
    }

    // The path of the member or element being read.
    std::vector<PathStep> steps() const { return steps(frames_.size()); }
    std::string where() const { return pathText(steps()); }

private:
    struct Frame {
        bool array;
        std::string key;             // of the member being read (objects)
        std::size_t done;            // elements read so far (arrays)
        std::set<std::string> keys;  // seen so far (objects, when duplicates are looked for)
    };
    std::vector<PathStep> steps(std::size_t frames) const {
        std::vector<PathStep> out;
        for (std::size_t i = 0; i < frames; ++i)
            out.push_back(frames_[i].array ? PathStep{true, {}, frames_[i].done} : PathStep{false, frames_[i].key, 0});
        return out;
    }
    void elementDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().done;
    }
    std::vector<Frame> frames_;
    std::size_t reported_ = 0;
    std::size_t skipped_ = 0;
};

}  // namespace platform::json
