/*
 * Turns live objects and their reflected fields into JSON trees. The dispatcher value() has
 * visitValue hand over the typed form of a field, and overload resolution picks the matching
 * dump(); lists and records call back into value() for what they hold. dumpObject() walks an
 * object's subtree and appends one entry per object to a flat array, while componentStates()
 * applies the same field dispatch to a single object and turns each value into text. Everything is
 * read from the runtime at the moment of the call and nothing is kept between calls.
 */
#include "platform/level/StateDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/Component.h"
#include "platform/ReflectionVisit.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/level/ValueDump.h"
#include "platform/level/ValueReader.h"

namespace platform {

using level::Json;

namespace {

Json num(float v) {
    // Caught before to_chars, which would write "inf" or "nan"; JSON has no number for either.
    if (!std::isfinite(v)) return nullptr;
    if (v == 0.0f) return 0.0;  // no "-0" in snapshots
    // Through the shortest text, so 0.1f is written as 0.1 and not as the double it widens to.
    char buf[32];
    // The shortest text of a float fits well within 32 characters, leaving room for the terminator
    // that strtod needs and to_chars does not write. Widened directly, 0.1f would print as
    // 0.10000000149011612.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json num(double v) { return !std::isfinite(v) ? Json(nullptr) : v == 0.0 ? Json(0.0) : Json(v); }

// A reference's identity: the path below the scene roots, or below a template/resource root.
Json objectRef(Runtime& rt, const SceneObject* o, const char* sceneKey) {
    if (!o) return nullptr;
    const std::string path = o->path();
    // Climbs until it meets the template or resource root; for an ordinary scene object p runs off
    // the top and ends null. Without the distinguishing key, a template and a scene object with
    // the same path would read alike.
    const SceneObject* p = o->parent();
    while (p && p != &rt.levelTemplates() && p != &rt.resources()) p = p->parent();
    if (p == &rt.levelTemplates()) return Json{{"template", path}};
    if (p == &rt.resources()) return Json{{"resource", path}};
    // Reference fields take the bare path; componentRef() passes a key because it needs an object
    // to add a member to.
    if (!sceneKey) return path;
    return Json{{sceneKey, path}};
}

// A component's identity: its object's, plus the component's type name.
Json componentRef(Runtime& rt, const Component& c) {
    // With a key given and an object that is never null, the result is a JSON object in each case;
    // on a bare string the assignment below would throw.
    Json ref = objectRef(rt, &c.object(), "object");
    ref["component"] = std::string(c.typeName());
    return ref;
}

// Declared ahead of its definition because the list and record overloads recurse through it.
Json value(Runtime& rt, const TypeDesc& type, const void* v);

// The snapshot is for people and diffs, so it differs from the save form on purpose: enums by
// name, vectors and colours as arrays, rotations as Euler angles, curves and events shown.
Json dump(Runtime&, const bool& b) { return b; }
Json dump(Runtime&, const int& i) { return i; }
Json dump(Runtime&, const float& f) { return num(f); }
Json dump(Runtime&, const double& d) { return num(d); }
Json dump(Runtime&, const std::string& s) { return s; }
Json dump(Runtime&, EnumValue<const void*> e) {
    int i = e.get();
    if (const char* n = e.type.enumName(i)) return n;
    // A number without a name stays a number, a form the enum reader also takes.
    return i;
}
Json dump(Runtime&, const LayerMaskField& m) { return m.value; }
template <FloatTuple V>
Json dump(Runtime&, const V& v) {
    Json out = Json::array();
    for (const FloatMember& m : floatMembers<V>()) out.push_back(num(m.in(&v)));
    return out;
}
Json dump(Runtime&, const Quat& q) {
    // Several Euler triples describe the same rotation, so these angles can differ from the ones a
    // level file gave.
    Vec3 e = q.eulerAngles();
    return Json::array({num(e.x), num(e.y), num(e.z)});
}
Json dump(Runtime&, const Curve& c) {
    Json keys = Json::array();
    for (auto& k : c.keys)
        keys.push_back(Json::array({num(k.time), num(k.value), num(k.inTangent), num(k.outTangent)}));
    return keys;
}
Json dump(Runtime& rt, ListValue<const void*> list) {
    Json out = Json::array();
    for (std::size_t i = 0, n = list.size(); i < n; ++i) out.push_back(value(rt, list.element(), list.at(i)));
    return out;
}
Json dump(Runtime& rt, RecordValue<const void*> record) {
    Json out = Json::object();
    // A component held by value shows as an empty object; the level reader refuses such a field.
    if (record.type.isComponent) return out;
    for (const FieldDesc* f : record.type.allFields()) out[f->name] = value(rt, *f->type, f->get(record.value));
    return out;
}
Json dump(Runtime& rt, ObjectRefValue<const void*> ref) { return objectRef(rt, ref.get(), nullptr); }
Json dump(Runtime& rt, ComponentRefValue<const void*> ref) {
    const Component* c = ref.get();
    return c ? componentRef(rt, *c) : Json(nullptr);
}
Json dump(Runtime&, AssetValue<const void*> ref) {
    auto a = ref.get();
    return a ? Json(a->name) : Json(nullptr);
}
Json dump(Runtime& rt, const Event& e) {
    Json out = Json::array();
    for (auto& b : e.bindings) {
        const Component* c = b.target.get();
        Json binding{{"target", c ? componentRef(rt, *c) : Json(nullptr)}, {"operation", b.operation}};
        switch (b.arg.kind) {
            // No "arg" member is written, which readEventArg() accepts for an operation without an
            // argument. An unset object or component argument is written as an explicit null
            // instead, because there a missing "arg" is a fault.
            case EventArg::Kind::None: break;
            case EventArg::Kind::Int: binding["arg"] = b.arg.i; break;
            case EventArg::Kind::Float: binding["arg"] = num(b.arg.f); break;
            case EventArg::Kind::Bool: binding["arg"] = b.arg.b; break;
            case EventArg::Kind::String: binding["arg"] = b.arg.s; break;
            case EventArg::Kind::Object: binding["arg"] = objectRef(rt, b.arg.object.get(), nullptr); break;
            case EventArg::Kind::Component: {
                const Component* a = b.arg.component.get();
                binding["arg"] = a ? componentRef(rt, *a) : Json(nullptr);
                break;
            }
        }
        out.push_back(std::move(binding));
    }
    return out;
}

Json value(Runtime& rt, const TypeDesc& type, const void* v) {
    return visitValue(type, v, [&rt](auto&& typed) { return dump(rt, typed); });
}

// An object's entry is pushed before those of its children, so parents come first in the flat
// array. A child waiting to be destroyed is skipped with its whole subtree; the caller makes the
// same check for the roots.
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
    // The local transform as a level file writes it, relative to the parent.
    Vec3 lp = o.localPosition(), le = o.localRotation().eulerAngles(), ls = o.localScale();
    j["localPosition"] = Json::array({num(lp.x), num(lp.y), num(lp.z)});
    j["localRotation"] = Json::array({num(le.x), num(le.y), num(le.z)});
    j["localScale"] = Json::array({num(ls.x), num(ls.y), num(ls.z)});
    Json comps = Json::array();
    for (auto& c : o.components()) {
        if (c->pendingRemoval()) continue;
        Json cj;
        cj["type"] = c->typeDesc() ? c->typeDesc()->name : std::string("<unregistered>");
        cj["enabled"] = c->enabled();
        Json fields = Json::object();
        // A component without a type description still gets an entry, with an empty "fields"
        // object.
        if (const TypeDesc* d = c->typeDesc()) {
            const void* fv = fieldsOf(*c, *d);
            // The fields are not filtered by levelData(), so run-time state that readFields()
            // would reject appears here as well.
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

Json level::dumpValue(Runtime& runtime, const TypeDesc& type, const void* v) { return value(runtime, type, v); }

std::string stateSnapshotJson(Runtime& runtime, const std::string& levelName) {
    // The ordered JSON type keeps members in insertion order, so the order of these assignments is
    // the order in the text.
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

// Follows the component loop of dumpObject(), so a change to which components or fields count
// belongs in both places.
std::vector<ComponentState> componentStates(Runtime& runtime, const SceneObject& object) {
    std::vector<ComponentState> out;
    for (auto& c : object.components()) {
        if (c->pendingRemoval()) continue;
        // The reference stays valid only until the next emplace_back, so it must not outlive this
        // iteration.
        ComponentState& cs = out.emplace_back();
        cs.type = c->typeDesc() ? c->typeDesc()->name : std::string("<unregistered>");
        cs.enabled = c->enabled();
        if (const TypeDesc* d = c->typeDesc()) {
            const void* fv = fieldsOf(*c, *d);
            // Called without an indent, dump() gives compact one-line text; a string value keeps
            // its JSON quotes.
            for (const FieldDesc* f : d->allFields())
                cs.fields.emplace_back(f->name, value(runtime, *f->type, f->get(fv)).dump());
        }
    }
    return out;
}

}  // namespace platform
