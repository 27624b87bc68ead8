#pragma once
// The JSON serializer of described objects (PLATFORM_TYPE declarations): the save format.
//
// Writing (toJson) gives compact text, no whitespace, with exactly the saved fields of the type
// (not kPrivate, not kRuntime), base fields first, in declaration order, each as a member named
// after the field. Nested records are objects in their own declaration order, lists are arrays.
// Forms:
//   bool                 true / false
//   int, enum, layers    a decimal integer (enums by value, never by name)
//   float                the shortest text that reads back to the same 32-bit float: 0.1, 25,
//                        -3.5, 1e-10 (negative zero: -0.0). A NaN or infinity is an error
//                        (nothing is written).
//   double               the shortest text that reads back to the same double
//   string               a JSON string: UTF-8 as is, quote, backslash and control characters
//                        escaped, bytes that are not UTF-8 replaced by U+FFFD
//   Vec2 / Vec3          {"x":..,"y":..} / {"x":..,"y":..,"z":..}
//   Quat                 {"x":..,"y":..,"z":..,"w":..}
//   Color                {"r":..,"g":..,"b":..,"a":..}
//   references           the identity of the target, never its contents:
//     scene object       {"object":"Root/Child/Leaf"}          (its path from the scene root)
//     level template     {"template":"Grenade"}                (path below the template root)
//     resource           {"resource":"Fader"}                  (path below the resource root)
//     component          one of the three above plus "component":"<registered type name>",
//                        e.g. {"object":"Player/Grenade","component":"WeaponThrowable"}
//     asset (image, ..)  {"asset":"Sprite","name":"PistolIcon"}
//     none               null  (also for a reference whose target was destroyed)
//   curves and designer-bound events are level data, not save data: they are never written.
//
// Reading (fromJson) overwrites an existing value:
// - members missing from the text keep their current values; unknown members are ignored;
// - lists are rebuilt from the text: every element is freshly constructed, then overwritten
//   from its array item (so an element's missing members take their construction defaults);
// - references resolve by identity in the given runtime (for a component, its own runtime when
//   none is given): a path that names no object, an object without a matching component, or an
//   unknown asset reads as none (a save may outlive the level it named; this is not an error).
//   Without a runtime a reference keeps its current target when the text names exactly that
//   target, else it reads as none;
// - malformed text, a member of the wrong JSON type, an integer out of range of its field, a
//   float that does not fit a 32-bit float, a number too large for a double anywhere in the text
//   (named by its member path): fromJson returns false, describes the problem in *error, and
//   leaves the value exactly as it was (reading happens on a copy).
// A component read with fromJson must be attached to a scene object.
#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace platform {

class Runtime;
class Component;

namespace detail {
Runtime* runtimeOfComponent(const Component& c);  // the runtime of the component's object
}

// Type-erased forms; `value` points at the described value (for a component: fieldsOf()).
// toJsonText returns false (and fills *error) for a value that cannot be written.
bool toJsonText(const TypeDesc& type, const void* value, std::string& out, std::string* error = nullptr);
bool fromJsonText(std::string_view text, const TypeDesc& type, void* value, std::string* error = nullptr,
                  Runtime* runtime = nullptr);

// The text of a value; empty (and *error filled) when it cannot be written.
template <class T>
std::string toJson(const T& value, std::string* error = nullptr) {
    std::string out;
    if (!toJsonText(typeOf<T>(), static_cast<const void*>(&value), out, error)) out.clear();
    return out;
}

// Overwrites `value` from `text`; false (value untouched) on any error.
template <class T>
bool fromJson(std::string_view text, T& value, std::string* error = nullptr, Runtime* runtime = nullptr) {
    if constexpr (std::is_base_of_v<Component, T>) {
        if (!runtime) runtime = detail::runtimeOfComponent(value);
    }
    return fromJsonText(text, typeOf<T>(), static_cast<void*>(&value), error, runtime);
}

}  // namespace platform
