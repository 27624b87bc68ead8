/*
 * Turns a reference held in an object into a name that can be saved, and finds the target of such
 * a name again in a runtime. The identityOf overloads build a RefIdentity that appendIdentity
 * prints, and resolveInto goes the other way through the root word and path. Both directions must
 * agree on the root words, or a saved reference reads back as none.
 */
#include "platform/json/JsonRefs.h"

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace platform {

void appendString(const std::string& s, std::string& out) {
    // The replace handler matters because the library's default one throws on bytes that are not
    // UTF-8.
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// Which root an object hangs under, and its path below that root.
void objectIdentity(const SceneObject& o, RefIdentity& id) {
    id.none = false;
    id.path = o.path();
    const SceneObject* top = &o;
    while (top->parent()) top = top->parent();
    Runtime& rt = o.runtime();
    // Anything not below the template or resource root counts as "object", the same three words
    // findObject tests for.
    id.root = top == &rt.levelTemplates() ? "template" : top == &rt.resources() ? "resource" : "object";
}

SceneObject* findObject(const RefIdentity& id, Runtime& rt) {
    if (id.root == "object") return rt.findByPath(id.path);
    if (id.root == "template") return rt.levelTemplates().findChild(id.path);
    if (id.root == "resource") return rt.resources().findChild(id.path);
    return nullptr;
}

}  // namespace

RefIdentity identityOf(ObjectRefValue<const void*> ref) {
    RefIdentity id;
    if (const SceneObject* o = ref.get()) objectIdentity(*o, id);
    return id;
}

RefIdentity identityOf(ComponentRefValue<const void*> ref) {
    RefIdentity id;
    if (const Component* c = ref.get()) {
        objectIdentity(c->object(), id);
        id.component = std::string(c->typeName());
    }
    return id;
}

RefIdentity identityOf(AssetValue<const void*> ref) {
    RefIdentity id;
    if (auto a = ref.get()) {
        id.none = false;
        id.root = "asset";
        id.path = a->name;
        id.component = ref.kind();
    }
    return id;
}

// For an asset, `component` holds the kind and `path` the name. The root word goes out unescaped
// because it is one of the fixed words set above.
void appendIdentity(const TypeDesc& type, const RefIdentity& id, std::string& out) {
    if (id.none) {
        out += "null";
        return;
    }
    out += '{';
    if (type.kind == FieldKind::Asset) {
        out += "\"asset\":";
        appendString(id.component, out);
        out += ",\"name\":";
        appendString(id.path, out);
    } else {
        out += '"';
        out += id.root;
        out += "\":";
        appendString(id.path, out);
        if (type.kind == FieldKind::ComponentRef) {
            out += ",\"component\":";
            appendString(id.component, out);
        }
    }
    out += '}';
}

void resolveInto(ObjectRefValue<void*> ref, const RefIdentity& id, Runtime& rt) {
    ref.set(id.none ? nullptr : findObject(id, rt));
}

void resolveInto(ComponentRefValue<void*> ref, const RefIdentity& id, Runtime& rt) {
    // Cleared first, so each early return below leaves the reference at none instead of at its old
    // target.
    ref.set(nullptr);
    SceneObject* o = id.none ? nullptr : findObject(id, rt);
    if (!o) return;
    for (auto& c : o->components()) {
        if (c->pendingRemoval() || !ref.accepts(c.get())) continue;
        // An empty component name, from text without a "component" member, takes the first
        // component the reference accepts.
        if (!id.component.empty() && c->typeName() != id.component) continue;
        ref.set(c.get());
        return;
    }
}

void resolveInto(AssetValue<void*> ref, const RefIdentity& id, Runtime& rt) {
    ref.set(id.none ? nullptr : rt.assets().find(id.component, id.path));
}

}  // namespace platform
