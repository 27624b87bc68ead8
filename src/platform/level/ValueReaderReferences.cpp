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

// The component a reference of `type` names at the site; null after reporting why there is none.
Component* referencedComponent(const TypeDesc& type, const ReadSite& at) {
    std::string problem;
    SceneObject* o = resolveObject(at.j, at.scope, problem);
    // `problem` is filled by whichever of the two lookups fails, so one message serves both.
    Component* c = o ? pickComponent(*o, at.j, at.scope, type.accepts, problem) : nullptr;
    if (!c) {
        at.fault("dangling reference: " + problem);
        return nullptr;
    }
    // The component that was picked is checked against the field's type before it is returned. `o`
    // cannot be null here, since `c` is only looked up on an object that was found.
    if (!type.accepts(c)) {
        at.fault("wrong type: the " + std::string(c->typeName()) + " on \"" + o->path() + "\" is not what " +
                 type.name + " holds");
        return nullptr;
    }
    return c;
}

std::string argKindName(const OperationDesc& op) {
    switch (op.arg) {
        case EventArg::Kind::None: return "no argument";
        case EventArg::Kind::Int: return "an integer argument";
        case EventArg::Kind::Float: return "a number argument";
        case EventArg::Kind::Bool: return "a boolean argument";
        case EventArg::Kind::String: return "a string argument";
        case EventArg::Kind::Object: return "an object argument";
        // `argType` is read for this kind only.
        case EventArg::Kind::Component: return "a component argument (" + op.argType->name + ")";
    }
    return "?";
}

}  // namespace

// Object and component arguments are references, read as reference fields are ("arg" in
// messages); for them an explicit null is none.
bool readEventArg(const Json* j, const OperationDesc& op, EventArg& arg, const ReadScope& scope,
                  const std::string& field) {
    // The kind comes from the operation, not from the JSON, and is set before the value is
    // checked, so `arg` is only meaningful when the function returns true.
    arg.kind = op.arg;
    const Json none;
    // A missing "arg" is read as JSON null, which lets the type checks below run without a
    // separate test; `j` itself still tells missing from null where that matters.
    const Json& v = j ? *j : none;
    auto wrong = [&] {
        scope.fault(field, "operation \"" + op.name + "\" takes " + argKindName(op) + ", got " +
                               (j ? describe(v) : std::string("no \"arg\"")));
        return false;
    };
    const std::string argField = field + ".arg";
    switch (op.arg) {
        // Accepts both a missing "arg" and an explicit null.
        case EventArg::Kind::None: return v.is_null() || wrong();
        case EventArg::Kind::Int:
            if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                v.get<std::int64_t>() > std::numeric_limits<int>::max())
                return wrong();
            arg.i = v.get<int>();
            return true;
        case EventArg::Kind::Float: return toFloat(v, arg.f) || wrong();
        case EventArg::Kind::Bool:
            if (!v.is_boolean()) return wrong();
            arg.b = v.get<bool>();
            return true;
        case EventArg::Kind::String:
            if (!v.is_string()) return wrong();
            arg.s = v.get<std::string>();
            return true;
        case EventArg::Kind::Object:
            // Tests `j` and not `v`: an explicit null means no object, but leaving "arg" out is a
            // fault.
            if (!j) return wrong();
            // Wraps the argument as an object reference field, so the ordinary reference reader
            // handles null, lookup and messages.
            return read(ObjectRefValue<void*>{{typeOf<Ref<SceneObject>>(), &arg.object}}, ReadSite{v, scope, argField});
        case EventArg::Kind::Component: {
            if (!j) return wrong();
            // Handled here because referencedComponent() has no null case of its own.
            if (v.is_null()) {
                arg.component.reset();
                return true;
            }
            Component* c = referencedComponent(*op.argType, ReadSite{v, scope, argField});
            // A failed lookup stores a null reference; its fault has already been reported.
            arg.component = Ref<Component>(c);
            return c != nullptr;
        }
    }
    return wrong();
}

namespace {

// Fills `b` in stages and can fail after the argument is written, so callers keep the binding only
// when this returns true.
bool readBinding(const Json& j, EventBinding& b, const ReadScope& scope, const std::string& field) {
    if (!j.is_object()) {
        scope.fault(field, "an event binding must be an object with \"target\" and \"operation\", got " + describe(j));
        return false;
    }
    // Runs ahead of the check for required members, so a misspelt "operaton" is named in the
    // message and not merely reported as missing.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "operation" && it.key() != "arg") {
            scope.fault(field, "unknown member \"" + it.key() + "\" in an event binding");
            return false;
        }
    }
    // The order matters: operator[] on a const JSON object requires the key to exist, so
    // contains() has to come first.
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
    // A named component is taken whether or not it has the operation; if it lacks it, `desc` stays
    // null and the fault below reports that.
    if (j["target"].is_object() && j["target"].contains("component")) {
        comp = pickComponent(*target, j["target"], scope, nullptr, problem);
        if (!comp) {
            scope.fault(field, "dangling reference: " + problem);
            return false;
        }
        desc = comp->typeDesc() ? comp->typeDesc()->findOperation(op) : nullptr;
    } else {
        // The first component that has the operation, or with "index" the index-th of them.
        std::int64_t index = 0;
        const Json& t = j["target"];
        if (t.is_object() && t.contains("index")) {
            if (!t["index"].is_number_integer() || t["index"].get<std::int64_t>() < 0) {
                scope.fault(
                    field, "dangling reference: \"index\" must be a component number from 0, got " + t["index"].dump());
                return false;
            }
            index = t["index"].get<std::int64_t>();
        }
        for (auto& c : target->components()) {
            const OperationDesc* has = c->typeDesc() ? c->typeDesc()->findOperation(op) : nullptr;
            // The index goes down only for components that have the operation, because && skips
            // the decrement for others. With components A (without it), B and C (both with it),
            // index 1 passes over A, drops to 0 at B and picks C.
            if (has && index-- == 0) {
                desc = has;
                comp = c.get();
                break;
            }
        }
    }
    // Also reached when "index" is beyond the last component that has the operation.
    if (!desc) {
        scope.fault(field, "no operation \"" + op + "\" on \"" + target->path() + "\"");
        return false;
    }
    // Has to follow the search, since the operation's description decides which argument type is
    // valid.
    if (!readEventArg(j.contains("arg") ? &j["arg"] : nullptr, *desc, b.arg, scope, field)) return false;
    b.target = Ref<Component>(comp);
    b.operation = op;
    return true;
}

}  // namespace

bool read(ObjectRefValue<void*> v, const ReadSite& at) {
    // An explicit null clears the reference and is no fault; a path that finds nothing is one.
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
    Component* c = referencedComponent(v.type, at);
    // A null `c` needs no message here, as referencedComponent() has already given the reason.
    return c && v.set(c);
}

bool read(AssetValue<void*> v, const ReadSite& at) {
    const Json& j = at.j;
    if (j.is_null()) {
        v.set(nullptr);
        return true;
    }
    // Takes a plain name or an object with a "name"; that object may also carry "asset", which
    // must then equal the kind this field holds. Any other shape, including a different "asset",
    // gets the message about the expected name.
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
    // Finding the asset by kind and name is not enough: set() can still refuse it, which is
    // reported as a wrong type.
    if (!v.set(asset)) return at.fault("wrong type: asset \"" + name + "\" is not a " + v.kind());
    return true;
}

bool read(Event& e, const ReadSite& at) {
    const Json& j = at.j;
    // Cleared first, so the data replaces earlier bindings and null leaves the event with none.
    e.bindings.clear();
    if (j.is_null()) return true;
    // A single binding may stand without a list; its messages then use the field name without an
    // index such as "[0]".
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
        // A faulty binding is left out and the loop goes on, so faults in later bindings are
        // reported in the same pass. With three bindings and a fault in the second, two are stored
        // and the result is false.
        if (readBinding(j[i], b, at.scope, at.field + "[" + std::to_string(i) + "]"))
            e.bindings.push_back(std::move(b));
        else
            ok = false;
    }
    return ok;
}

}  // namespace platform::level
