// Level readers of the kinds that name something else: object and component references, assets,
// and designer-bound events (a target component, an operation and its argument).
#include <cstdint>
#include <limits>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/level/ValueReaders.h"

namespace platform::level {

namespace {

bool readEventArg(const Json& j, EventArg::Kind kind, EventArg& arg) {
    arg.kind = kind;
    switch (kind) {
        case EventArg::Kind::None: return j.is_null();
        case EventArg::Kind::Int:
            if (!j.is_number_integer()) return false;
            if (j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                j.get<std::int64_t>() > std::numeric_limits<int>::max())
                return false;
            arg.i = j.get<int>();
            return true;
        case EventArg::Kind::Float: return toFloat(j, arg.f);
        case EventArg::Kind::Bool:
            if (!j.is_boolean()) return false;
            arg.b = j.get<bool>();
            return true;
        case EventArg::Kind::String:
            if (!j.is_string()) return false;
            arg.s = j.get<std::string>();
            return true;
    }
    return false;
}

const char* argKindName(EventArg::Kind k) {
    switch (k) {
        case EventArg::Kind::None: return "no argument";
        case EventArg::Kind::Int: return "an integer argument";
        case EventArg::Kind::Float: return "a number argument";
        case EventArg::Kind::Bool: return "a boolean argument";
        case EventArg::Kind::String: return "a string argument";
    }
    return "?";
}

bool readBinding(const Json& j, EventBinding& b, const ReadScope& scope, const std::string& field) {
    if (!j.is_object()) {
        scope.fault(field, "an event binding must be an object with \"target\" and \"operation\", got " + describe(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "operation" && it.key() != "arg") {
            scope.fault(field, "unknown member \"" + it.key() + "\" in an event binding");
            return false;
        }
    }
    if (!j.contains("target") || !j.contains("operation") || !j["operation"].is_string()) {
        scope.fault(field, "an event binding needs a \"target\" and an \"operation\" name");
        return false;
    }
    std::string problem;
    SceneObject* target = resolveObject(j["target"], scope, problem);
    if (!target) {
        scope.fault(field, "dangling reference: " + problem);
        return false;
    }
    const std::string op = j["operation"].get<std::string>();
    Component* comp = nullptr;
    const OperationDesc* desc = nullptr;
    if (j["target"].is_object() && j["target"].contains("component")) {
        comp = pickComponent(*target, j["target"], scope, nullptr, problem);
        if (!comp) {
            scope.fault(field, "dangling reference: " + problem);
            return false;
        }
        desc = comp->typeDesc() ? comp->typeDesc()->findOperation(op) : nullptr;
    } else {
        for (auto& c : target->components()) {
            if (c->typeDesc() && (desc = c->typeDesc()->findOperation(op))) {
                comp = c.get();
                break;
            }
        }
    }
    if (!desc) {
        scope.fault(field, "no operation \"" + op + "\" on \"" + target->path() + "\"");
        return false;
    }
    const Json none;
    const Json& arg = j.contains("arg") ? j["arg"] : none;
    if (!readEventArg(arg, desc->arg, b.arg)) {
        scope.fault(field, "operation \"" + op + "\" takes " + argKindName(desc->arg) + ", got " + describe(arg));
        return false;
    }
    b.target = Ref<Component>(comp);
    b.operation = op;
    return true;
}

}  // namespace

bool read(ObjectRefValue<void*> v, const ReadSite& at) {
    if (at.j.is_null()) {
        v.set(nullptr);
        return true;
    }
    std::string problem;
    SceneObject* o = resolveObject(at.j, at.scope, problem);
    if (!o) return at.fault("dangling reference: " + problem);
    v.set(o);
    return true;
}

bool read(ComponentRefValue<void*> v, const ReadSite& at) {
    if (at.j.is_null()) {
        v.set(nullptr);
        return true;
    }
    std::string problem;
    SceneObject* o = resolveObject(at.j, at.scope, problem);
    Component* c = o ? pickComponent(*o, at.j, at.scope, v.type.accepts, problem) : nullptr;
    if (!c) return at.fault("dangling reference: " + problem);
    if (!v.set(c))
        return at.fault("wrong type: the " + std::string(c->typeName()) + " on \"" + o->path() + "\" is not what " +
                        v.type.name + " holds");
    return true;
}

bool read(AssetValue<void*> v, const ReadSite& at) {
    const Json& j = at.j;
    if (j.is_null()) {
        v.set(nullptr);
        return true;
    }
    std::string name;
    if (j.is_string()) {
        name = j.get<std::string>();
    } else if (j.is_object() && j.contains("name") && j["name"].is_string() &&
               (!j.contains("asset") || j["asset"] == v.kind())) {
        name = j["name"].get<std::string>();
    } else {
        return at.wrong("the name of a " + v.kind());
    }
    auto asset = at.scope.runtime.assets().find(v.kind(), name);
    if (!asset) return at.fault("dangling reference: no " + v.kind() + " asset named \"" + name + "\"");
    if (!v.set(asset)) return at.fault("wrong type: asset \"" + name + "\" is not a " + v.kind());
    return true;
}

bool read(Event& e, const ReadSite& at) {
    const Json& j = at.j;
    e.bindings.clear();
    if (j.is_null()) return true;
    if (j.is_object()) {
        EventBinding b;
        if (!readBinding(j, b, at.scope, at.field)) return false;
        e.bindings.push_back(std::move(b));
        return true;
    }
    if (!j.is_array()) return at.wrong("a list of event bindings");
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        EventBinding b;
        if (readBinding(j[i], b, at.scope, at.field + "[" + std::to_string(i) + "]"))
            e.bindings.push_back(std::move(b));
        else
            ok = false;
    }
    return ok;
}

}  // namespace platform::level
