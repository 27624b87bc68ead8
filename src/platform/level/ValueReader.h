#pragma once
// Level-data JSON into described values (fields, records, lists, references, assets, events).
// Internal to the level area: it exposes the JSON library, so only the level's own sources
// include it.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Reflection.h"

namespace platform {
class Runtime;
class SceneObject;
}

namespace platform::level {

using Json = nlohmann::ordered_json;

// Level files and the catalogue nest far less than this (a level's deepest object is 64 below
// the roots); deeper text is refused before it costs more memory than it is worth.
inline constexpr std::size_t kMaxJsonNesting = 512;

// Where a value is read: the object whose component it belongs to (for "./" paths and to know
// whether plain paths start at the scene roots or at the template roots) and how messages start.
struct ReadScope {
    Runtime& runtime;
    SceneObject* self = nullptr;
    std::string prefix;  // "file: Object/Path: Type" (the field name is appended)
    std::vector<std::string>* errors = nullptr;
    void fault(const std::string& field, const std::string& message) const;
};

// Overwrites `value` (of `type`) from `j`. Returns false after reporting faults; the value may
// then be partly written, which is fine because a faulty level is never started.
bool readValue(const TypeDesc& type, const Json& j, void* value, const ReadScope& scope, const std::string& field);

// Reads the members of `obj` into the fields of a record or component; unknown members and
// run-time fields are faults. `fieldPrefix` is prepended to field names in messages.
bool readFields(const TypeDesc& type, const Json& obj, void* value, const ReadScope& scope,
                const std::string& fieldPrefix);

// The object a reference names: "A/B" (from the scene roots, or the template roots for a
// template object), "./A", "../A" (from the scope's object), {"object": path},
// {"template": path}, {"resource": path}. Null with `problem` filled when it names none or
// more than one object.
SceneObject* resolveObject(const Json& j, const ReadScope& scope, std::string& problem);

// A layer given by number or by name; -1 when it names none.
int layerOf(const Json& j, const Runtime& rt);

// A short description of a JSON value's type for messages ("a string", "an array", ...).
std::string describe(const Json& j);

}  // namespace platform::level
