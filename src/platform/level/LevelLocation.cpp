/*
 * Turns a JSON member path into the place name used in messages. levelLocation walks the path and
 * the document side by side: elementOf matches two steps at a time, a list key and an index, and
 * nameOf supplies the name found there. What the walk cannot match is printed as a plain path by
 * rest.
 */
#include "platform/level/LevelLocation.h"

#include <iterator>
#include <string_view>

namespace platform::level {

namespace {

using json::PathStep;
using Steps = std::vector<PathStep>::const_iterator;

// The element `at[1]` of the list member `at[0]` of `parent`, when the path goes on that way.
const Json* elementOf(const Json& parent, Steps at, Steps end, std::string_view list) {
    // The length test comes first because at[0] and at[1] are read next; a path that ends at the
    // list itself gives null.
    if (std::distance(at, end) < 2 || at[0].element || at[0].key != list || !at[1].element) return nullptr;
    if (!parent.is_object() || !parent.contains(list)) return nullptr;
    const Json& items = parent[std::string(list)];
    return items.is_array() && at[1].index < items.size() ? &items[at[1].index] : nullptr;
}

// An item without a string under `member` is told by its place, such as "children[2]", so faulty
// data can still be named.
std::string nameOf(const Json& item, const char* member, const PathStep& list, std::size_t index) {
    if (item.is_object() && item.contains(member) && item[member].is_string()) return item[member].get<std::string>();
    return list.key + "[" + std::to_string(index) + "]";
}

std::string rest(Steps at, Steps end) { return json::pathText(std::vector<PathStep>(at, end)); }

}  // namespace

std::string levelLocation(const Json& root, const std::vector<PathStep>& path) {
    Steps at = path.begin(), end = path.end();
    const Json* object = nullptr;
    for (const char* list : {"objects", "templates", "resources"})
        if ((object = elementOf(root, at, end, list))) break;
    if (!object) return rest(at, end);  // a section other than the objects

    std::string place = nameOf(*object, "name", at[0], at[1].index);
    at += 2;
    while (const Json* child = elementOf(*object, at, end, "children")) {
        place += "/" + nameOf(*child, "name", at[0], at[1].index);
        object = child;
        at += 2;
    }
    if (const Json* component = elementOf(*object, at, end, "components")) {
        place += ": " + nameOf(*component, "type", at[0], at[1].index);
        at += 2;
        // A path that ends at "fields" itself has one step left, fails this test and comes out
        // below as "Hall: Door: fields".
        if (std::distance(at, end) >= 2 && !at->element && at->key == "fields") {
            // Inside the fields, members are named as the field readers name them: "Type.field".
            return place + "." + rest(at + 1, end);
        }
    }
    return at == end ? place : place + ": " + rest(at, end);
}

}  // namespace platform::level
