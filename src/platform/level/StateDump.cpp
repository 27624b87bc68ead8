#include "platform/level/StateDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/level/ValueReader.h"

namespace platform {

using level::Json;

namespace {

Json num(float v) {
    if (!std::isfinite(v)) return nullptr;
    if (v == 0.0f) return 0.0;  // no "-0" in snapshots
    // Through the shortest text, so 0.1f is written as 0.1 and not as the double it widens to.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json num(double v) { return !std::isfinite(v) ? Json(nullptr) : v == 0.0 ? Json(0.0) : Json(v); }

// A reference's identity: the path below the scene roots, or below a template/resource root.
Json objectRef(Runtime& rt, const SceneObject* o, const char* sceneKey) {
    if (!o) return nullptr;
    const std::string path = o->path();
    const SceneObject* p = o->parent();
    while (p && p != &rt.levelTemplates() && p != &rt.resources()) p = p->parent();
    if (p == &rt.levelTemplates()) return Json{{"template", path}};
    if (p == &rt.resources()) return Json{{"resource", path}};
    if (!sceneKey) return path;
    return Json{{sceneKey, path}};
}

// A component's identity: its object's, plus the component's type name.
Json componentRef(Runtime& rt, const Component& c) {
    Json ref = objectRef(rt, &c.object(), "object");
    ref["component"] = std::string(c.typeName());
    return ref;
}

Json value(Runtime& rt, const TypeDesc& type, const void* v) {
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(v);
        case FieldKind::Int: return *static_cast<const int*>(v);
        case FieldKind::Float: return num(*static_cast<const float*>(v));
        case FieldKind::Double: return num(*static_cast<const double*>(v));
        case FieldKind::String: return *static_cast<const std::string*>(v);
        case FieldKind::Enum: {
            int i = type.getInt(v);
            if (const char* n = type.enumName(i)) return n;
            return i;
        }
        case FieldKind::LayerMask: return static_cast<const LayerMaskField*>(v)->value;
        case FieldKind::Vec2: {
            auto& x = *static_cast<const Vec2*>(v);
            return Json::array({num(x.x), num(x.y)});
        }
        case FieldKind::Vec3: {
            auto& x = *static_cast<const Vec3*>(v);
            return Json::array({num(x.x), num(x.y), num(x.z)});
        }
        case FieldKind::Quat: {
            Vec3 e = static_cast<const Quat*>(v)->eulerAngles();
            return Json::array({num(e.x), num(e.y), num(e.z)});
        }
        case FieldKind::Color: {
            auto& c = *static_cast<const Color*>(v);
            return Json::array({num(c.r), num(c.g), num(c.b), num(c.a)});
        }
        case FieldKind::Curve: {
            Json keys = Json::array();
            for (auto& k : static_cast<const Curve*>(v)->keys)
                keys.push_back(Json::array({num(k.time), num(k.value), num(k.inTangent), num(k.outTangent)}));
            return keys;
        }
        case FieldKind::List: {
            Json out = Json::array();
            void* list = const_cast<void*>(v);
            for (std::size_t i = 0, n = type.size(list); i < n; ++i) out.push_back(value(rt, *type.element, type.at(list, i)));
            return out;
        }
        case FieldKind::Record: {
            Json out = Json::object();
            if (type.isComponent) return out;
            for (const FieldDesc* f : type.allFields()) out[f->name] = value(rt, *f->type, f->get(v));
            return out;
        }
        case FieldKind::ObjectRef: return objectRef(rt, type.getObject(v), nullptr);
        case FieldKind::ComponentRef: {
            const Component* c = type.getComponent(v);
            return c ? componentRef(rt, *c) : Json(nullptr);
        }
        case FieldKind::Asset: {
            auto a = type.getAsset(v);
            return a ? Json(a->name) : Json(nullptr);
        }
        case FieldKind::Event: {
            Json out = Json::array();
            for (auto& b : static_cast<const Event*>(v)->bindings) {
                const Component* c = b.target.get();
                Json binding{{"target", c ? componentRef(rt, *c) : Json(nullptr)}, {"operation", b.operation}};
                switch (b.arg.kind) {
                    case EventArg::Kind::None: break;
                    case EventArg::Kind::Int: binding["arg"] = b.arg.i; break;
                    case EventArg::Kind::Float: binding["arg"] = num(b.arg.f); break;
                    case EventArg::Kind::Bool: binding["arg"] = b.arg.b; break;
                    case EventArg::Kind::String: binding["arg"] = b.arg.s; break;
                }
                out.push_back(std::move(binding));
            }
            return out;
        }
    }
    return nullptr;
}

void dumpObject(Runtime& rt, const SceneObject& o, Json& out) {
    Json j;
    j["path"] = o.path();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    Vec3 p = o.position();
    Vec3 e = o.eulerAngles();
    j["position"] = Json::array({num(p.x), num(p.y), num(p.z)});
    j["rotation"] = Json::array({num(e.x), num(e.y), num(e.z)});
    Json comps = Json::array();
    for (auto& c : o.components()) {
        if (c->pendingRemoval()) continue;
        Json cj;
        cj["type"] = c->typeDesc() ? c->typeDesc()->name : std::string("<unregistered>");
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        if (const TypeDesc* d = c->typeDesc()) {
            const void* fv = fieldsOf(*c, *d);
            for (const FieldDesc* f : d->allFields()) fields[f->name] = value(rt, *f->type, f->get(fv));
        }
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    out.push_back(std::move(j));
    for (const SceneObject* ch : o.children())
        if (!ch->pendingDestroy()) dumpObject(rt, *ch, out);
}

}  // namespace

std::string stateSnapshotJson(Runtime& runtime, const std::string& levelName) {
    Json root;
    root["level"] = levelName;
    root["frame"] = runtime.time().frameCount();
    root["time"] = num(runtime.time().now());
    Json objects = Json::array();
    for (SceneObject* r : runtime.roots())
        if (!r->pendingDestroy()) dumpObject(runtime, *r, objects);
    root["objects"] = std::move(objects);
    return root.dump(1) + "\n";
}

std::vector<ComponentState> componentStates(Runtime& runtime, const SceneObject& object) {
    std::vector<ComponentState> out;
    for (auto& c : object.components()) {
        if (c->pendingRemoval()) continue;
        ComponentState& cs = out.emplace_back();
        cs.type = c->typeDesc() ? c->typeDesc()->name : std::string("<unregistered>");
        cs.enabled = c->enabled();
        if (const TypeDesc* d = c->typeDesc()) {
            const void* fv = fieldsOf(*c, *d);
            for (const FieldDesc* f : d->allFields()) cs.fields.emplace_back(f->name, value(runtime, *f->type, f->get(fv)).dump());
        }
    }
    return out;
}

}  // namespace platform
