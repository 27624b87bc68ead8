#pragma once
// What the save format's writer and reader share (internal to the json area): which field kinds
// are saved, the members of the vector-like kinds, the string form, and the reference form (how a
// reference names its target, and how that name is found again in a runtime). See
// JsonSerializer.h for the forms.
#include <cstddef>
#include <span>
#include <string>

#include "platform/Reflection.h"

namespace platform {

class Runtime;

struct RefIdentity {
    bool none = true;
    std::string root;       // "object", "template", "resource" or "asset"
    std::string path;       // object path below its root, or the asset name
    std::string component;  // component type name (component references), or the asset kind
    bool operator==(const RefIdentity&) const = default;
};

// Curves and designer-bound events are level data only: the save format neither writes nor
// reads them.
inline bool savedKind(const TypeDesc& t) { return t.kind != FieldKind::Curve && t.kind != FieldKind::Event; }

// The float members of a vector-like kind (Vec2, Vec3, Quat, Color), in their written order;
// empty for any other kind.
struct FloatMember {
    const char* name;
    std::size_t offset;  // of the float within a value of the kind
    float& in(void* value) const { return *reinterpret_cast<float*>(static_cast<char*>(value) + offset); }
    float in(const void* value) const { return *reinterpret_cast<const float*>(static_cast<const char*>(value) + offset); }
};
std::span<const FloatMember> floatMembers(FieldKind kind);

// Appends `s` as a JSON string (bytes that are not UTF-8 become U+FFFD).
void appendString(const std::string& s, std::string& out);

// The identity of the reference held at `value` (a value of an ObjectRef, ComponentRef or Asset
// type).
RefIdentity identityOf(const TypeDesc& type, const void* value);
// Appends the JSON text of an identity.
void appendIdentity(const TypeDesc& type, const RefIdentity& id, std::string& out);
// Points the reference at `value` to what `id` names in `runtime` (none when nothing matches).
void resolveInto(const TypeDesc& type, void* value, const RefIdentity& id, Runtime& runtime);

}  // namespace platform
