#pragma once
// What the save format's writer and reader share (internal to the json area): which field kinds
// are saved, the string form, and the reference form (how a reference names its target, and how
// that name is found again in a runtime). See JsonSerializer.h for the forms.
#include <cstddef>
#include <string>

#include "platform/ReflectionVisit.h"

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

// Appends `s` as a JSON string (bytes that are not UTF-8 become U+FFFD).
void appendString(const std::string& s, std::string& out);

// The identity of the reference a view holds.
RefIdentity identityOf(ObjectRefValue<const void*> ref);
RefIdentity identityOf(ComponentRefValue<const void*> ref);
RefIdentity identityOf(AssetValue<const void*> ref);
// Appends the JSON text of an identity held by a reference of `type`.
void appendIdentity(const TypeDesc& type, const RefIdentity& id, std::string& out);
// Points the reference to what `id` names in `runtime` (none when nothing matches).
void resolveInto(ObjectRefValue<void*> ref, const RefIdentity& id, Runtime& runtime);
void resolveInto(ComponentRefValue<void*> ref, const RefIdentity& id, Runtime& runtime);
void resolveInto(AssetValue<void*> ref, const RefIdentity& id, Runtime& runtime);

}  // namespace platform
