#include "platform/json/JsonRefs.h"

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace platform {

void appendString(const std::string& s, std::string& out) {
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::span<const FloatMember> floatMembers(FieldKind kind) {
    static const FloatMember vec2[] = {{"x", offsetof(Vec2, x)}, {"y", offsetof(Vec2, y)}};
    static const FloatMember vec3[] = {{"x", offsetof(Vec3, x)}, {"y", offsetof(Vec3, y)}, {"z", offsetof(Vec3, z)}};
    static const FloatMember quat[] = {
        {"x", offsetof(Quat, x)}, {"y", offsetof(Quat, y)}, {"z", offsetof(Quat, z)}, {"w", offsetof(Quat, w)}};
    static const FloatMember color[] = {
        {"r", offsetof(Color, r)}, {"g", offsetof(Color, g)}, {"b", offsetof(Color, b)}, {"a", offsetof(Color, a)}};
    switch (kind) {
        case FieldKind::Vec2: return vec2;
        case FieldKind::Vec3: return vec3;
        case FieldKind::Quat: return quat;
        case FieldKind::Color: return color;
        default: return {};
    }
}

namespace {

// Which root an object hangs under, and its path below that root.
void objectIdentity(const SceneObject& o, RefIdentity& id) {
    id.none = false;
    id.path = o.path();
    const SceneObject* top = &o;
    while (top->parent()) top = top->parent();
    Runtime& rt = o.runtime();
    id.root = top == &rt.levelTemplates() ? "template" : top == &rt.resources() ? "resource" : "object";
}

SceneObject* findObject(const RefIdentity& id, Runtime& rt) {
    if (id.root == "object") return rt.findByPath(id.path);
    if (id.root == "template") return rt.levelTemplates().findChild(id.path);
    if (id.root == "resource") return rt.resources().findChild(id.path);
    return nullptr;
}

}  // namespace

RefIdentity identityOf(const TypeDesc& type, const void* value) {
    RefIdentity id;
    switch (type.kind) {
        case FieldKind::ObjectRef:
            if (const SceneObject* o = type.getObject(value)) objectIdentity(*o, id);
            break;
        case FieldKind::ComponentRef:
            if (const Component* c = type.getComponent(value)) {
                objectIdentity(c->object(), id);
                id.component = std::string(c->typeName());
            }
            break;
        case FieldKind::Asset:
            if (auto a = type.getAsset(value)) {
                id.none = false;
                id.root = "asset";
                id.path = a->name;
                id.component = type.assetKind;
            }
            break;
        default: break;
    }
    return id;
}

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

void resolveInto(const TypeDesc& type, void* value, const RefIdentity& id, Runtime& rt) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
            type.setObject(value, id.none ? nullptr : findObject(id, rt));
            break;
        case FieldKind::ComponentRef: {
            type.setComponent(value, nullptr);
            SceneObject* o = id.none ? nullptr : findObject(id, rt);
            if (!o) break;
            for (auto& c : o->components()) {
                if (c->pendingRemoval() || !type.accepts(c.get())) continue;
                if (!id.component.empty() && c->typeName() != id.component) continue;
                type.setComponent(value, c.get());
                break;
            }
            break;
        }
        case FieldKind::Asset:
            type.setAsset(value, id.none ? nullptr : rt.assets().find(id.component, id.path));
            break;
        default: break;
    }
}

}  // namespace platform
