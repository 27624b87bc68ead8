#include "platform/level/ValueReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace platform::level {

void ReadScope::fault(const std::string& field, const std::string& message) const {
    if (!errors) return;
    // "file: Path: Type" + ".field"; an object's own members: "file: Path:" + " member".
    std::string line = prefix;
    if (!field.empty()) line += (line.empty() ? "" : line.back() == ':' ? " " : ".") + field;
    errors->push_back(line + ": " + message);
}

int layerOf(const Json& j, const Runtime& rt) {
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        return v >= 0 && v < kLayerCount ? static_cast<int>(v) : -1;
    }
    if (j.is_string()) return rt.layers().number(j.get<std::string>());
    return -1;
}

std::string describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

namespace {

bool toFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

// Numbers from an array of exactly n numbers, or from an object with the given member names
// (missing members keep `out`'s values).
bool readFloats(const Json& j, float* out, std::size_t n, const char* const* names, std::size_t minCount) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > n) return false;
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!toFloat(j[i], out[i])) return false;
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::size_t k = 0;
            while (k < n && it.key() != names[k]) ++k;
            if (k == n || !toFloat(it.value(), out[k])) return false;
        }
        return true;
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHexColor(const std::string& s, Color& c) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

bool readCurveKey(const Json& j, CurveKey& k) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) return false;
        float v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!toFloat(j[i], v[i])) return false;
        k = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
    float v[4] = {0, 0, 0, 0};
    if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
    if (!readFloats(j, v, 4, names, 0)) return false;
    k = {v[0], v[1], v[2], v[3]};
    return true;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// Walks the path's segments from a set of candidate roots; `.` and `..` move within the tree.
SceneObject* walk(std::vector<SceneObject*> current, const std::vector<std::string>& segments, std::size_t first,
                  const std::string& path, std::string& problem) {
    for (std::size_t i = first; i < segments.size(); ++i) {
        const std::string& seg = segments[i];
        if (seg.empty()) {
            problem = "\"" + path + "\" has an empty path segment";
            return nullptr;
        }
        std::vector<SceneObject*> next;
        for (SceneObject* o : current) {
            if (seg == ".") {
                next.push_back(o);
            } else if (seg == "..") {
                if (o->parent() && !(o->parent()->isTemplate() && !o->parent()->parent()))
                    next.push_back(o->parent());
            } else {
                for (SceneObject* ch : o->children())
                    if (!ch->pendingDestroy() && ch->name() == seg) next.push_back(ch);
            }
        }
        current = std::move(next);
        if (current.empty()) {
            problem = "\"" + path + "\" names no object (nothing at \"" + seg + "\")";
            return nullptr;
        }
    }
    if (current.size() > 1) {
        problem = "\"" + path + "\" is ambiguous: " + std::to_string(current.size()) + " objects have that path";
        return nullptr;
    }
    return current.front();
}

SceneObject* fromRoots(const std::vector<SceneObject*>& roots, const std::string& path, std::string& problem) {
    auto segments = splitPath(path);
    std::vector<SceneObject*> first;
    for (SceneObject* r : roots)
        if (!r->pendingDestroy() && r->name() == segments[0]) first.push_back(r);
    if (segments[0].empty()) {
        problem = "empty object path";
        return nullptr;
    }
    if (first.empty()) {
        problem = "\"" + path + "\" names no object (no root named \"" + segments[0] + "\")";
        return nullptr;
    }
    return walk(std::move(first), segments, 1, path, problem);
}

std::vector<SceneObject*> sceneRoots(Runtime& rt) {
    std::vector<SceneObject*> out;
    for (SceneObject* r : rt.roots())
        if (!r->pendingDestroy()) out.push_back(r);
    return out;
}

// "." and "..", or a path starting with one of them: read from the scope's own object.
bool isRelative(const std::string& path) {
    return path == "." || path.rfind("./", 0) == 0 || path == ".." || path.rfind("../", 0) == 0;
}

SceneObject* resolvePathString(const std::string& path, const ReadScope& scope, std::string& problem) {
    if (isRelative(path)) {
        if (!scope.self) {
            problem = "relative path \"" + path + "\" used outside an object";
            return nullptr;
        }
        return walk({scope.self}, splitPath(path), 0, path, problem);
    }
    if (scope.self && scope.self->isTemplate()) {
        // From the roots of the tree the object lives in: the level templates or the resources.
        SceneObject* top = scope.self;
        while (top->parent()) top = top->parent();
        return fromRoots(top->children(), path, problem);
    }
    return fromRoots(sceneRoots(scope.runtime), path, problem);
}

// The component a reference names on `target`: by registered type name, or else the first
// component that `accepts` takes.
Component* pickComponent(SceneObject& target, const Json& j, const ReadScope& scope,
                         bool (*accepts)(const Component*), std::string& problem) {
    if (j.is_object() && j.contains("component")) {
        const Json& t = j["component"];
        if (!t.is_string()) {
            problem = "\"component\" must be a type name, got " + describe(t);
            return nullptr;
        }
        std::string type = t.get<std::string>();
        if (!scope.runtime.registry().find(type)) {
            problem = "unknown component type \"" + type + "\"";
            return nullptr;
        }
        for (auto& c : target.components()) {
            for (const TypeDesc* d = c->typeDesc(); d; d = d->base)
                if (d->name == type) return c.get();
        }
        problem = "\"" + target.path() + "\" has no " + type + " component";
        return nullptr;
    }
    for (auto& c : target.components())
        if (!accepts || accepts(c.get())) return c.get();
    problem = "\"" + target.path() + "\" has no component of the referenced type";
    return nullptr;
}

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

bool readLayerMask(const Json& j, LayerMaskField& mask, const ReadScope& scope, const std::string& field) {
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < 0 || v > 0xFFFFFFFFll) {
            scope.fault(field, "layer mask out of range");
            return false;
        }
        mask.value = static_cast<std::uint32_t>(v);
        return true;
    }
    if (j.is_string()) {
        if (j.get<std::string>() == "Everything") {
            mask.value = kAllLayers;
            return true;
        }
        if (j.get<std::string>() == "Nothing") {
            mask.value = 0;
            return true;
        }
        return readLayerMask(Json::array({j}), mask, scope, field);
    }
    if (!j.is_array()) {
        scope.fault(field, "expected a layer mask (an integer, or a list of layer names or numbers), got " + describe(j));
        return false;
    }
    std::uint32_t bits = 0;
    for (const Json& e : j) {
        const int layer = layerOf(e, scope.runtime);
        if (layer < 0) {
            scope.fault(field, "unknown layer " + e.dump());
            return false;
        }
        bits |= layerBit(layer);
    }
    mask.value = bits;
    return true;
}

}  // namespace

SceneObject* resolveObject(const Json& j, const ReadScope& scope, std::string& problem) {
    if (j.is_string()) return resolvePathString(j.get<std::string>(), scope, problem);
    if (!j.is_object()) {
        problem = "a reference must be a path or an object like {\"object\": \"Root/Child\"}, got " + describe(j);
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "object" && k != "template" && k != "resource" && k != "component") {
            problem = "unknown member \"" + k + "\" in a reference";
            return nullptr;
        }
    }
    int kinds = int(j.contains("object")) + int(j.contains("template")) + int(j.contains("resource"));
    if (kinds != 1) {
        problem = "a reference needs exactly one of \"object\", \"template\" or \"resource\"";
        return nullptr;
    }
    const char* key = j.contains("object") ? "object" : j.contains("template") ? "template" : "resource";
    const Json& p = j[key];
    if (!p.is_string()) {
        problem = std::string("\"") + key + "\" must be a path string, got " + describe(p);
        return nullptr;
    }
    const std::string path = p.get<std::string>();
    if (std::string_view(key) == "object") {
        if (isRelative(path)) return resolvePathString(path, scope, problem);
        return fromRoots(sceneRoots(scope.runtime), path, problem);
    }
    SceneObject& root = std::string_view(key) == "template" ? scope.runtime.levelTemplates() : scope.runtime.resources();
    SceneObject* found = fromRoots(root.children(), path, problem);
    if (!found) problem = std::string(key) + " " + problem;
    return found;
}

bool readFields(const TypeDesc& type, const Json& obj, void* value, const ReadScope& scope,
                const std::string& fieldPrefix) {
    if (!obj.is_object()) {
        scope.fault(fieldPrefix, "expected an object of " + type.name + " fields, got " + describe(obj));
        return false;
    }
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string name = fieldPrefix.empty() ? it.key() : fieldPrefix + "." + it.key();
        const FieldDesc* f = type.findField(it.key());
        if (!f) {
            scope.fault(name, "unknown field (" + type.name + " has no field \"" + it.key() + "\")");
            ok = false;
            continue;
        }
        if (!f->levelData()) {
            scope.fault(name, "is run-time state, not level data");
            ok = false;
            continue;
        }
        ok = readValue(*f->type, it.value(), f->get(value), scope, name) && ok;
    }
    return ok;
}

bool readValue(const TypeDesc& type, const Json& j, void* value, const ReadScope& scope, const std::string& field) {
    auto wrong = [&](const std::string& expected) {
        scope.fault(field, "wrong type: expected " + expected + ", got " + describe(j));
        return false;
    };
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong("true or false");
            *static_cast<bool*>(value) = j.get<bool>();
            return true;
        case FieldKind::Int: {
            if (!j.is_number_integer()) return wrong("an integer");
            if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                       : (j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                          j.get<std::int64_t>() > std::numeric_limits<int>::max())) {
                scope.fault(field, "integer out of range");
                return false;
            }
            *static_cast<int*>(value) = j.get<int>();
            return true;
        }
        case FieldKind::Float:
            if (!j.is_number()) return wrong("a number");
            if (!toFloat(j, *static_cast<float*>(value))) {
                scope.fault(field, "number out of range of a 32-bit float");
                return false;
            }
            return true;
        case FieldKind::Double:
            if (!j.is_number()) return wrong("a number");
            *static_cast<double*>(value) = j.get<double>();
            return true;
        case FieldKind::String:
            if (!j.is_string()) return wrong("a string");
            *static_cast<std::string*>(value) = j.get<std::string>();
            return true;
        case FieldKind::Enum: {
            if (j.is_string()) {
                int v = 0;
                if (!type.enumValue(j.get<std::string>(), v)) {
                    std::string names;
                    for (auto& [n, num] : type.enumValues) names += (names.empty() ? "" : ", ") + n;
                    scope.fault(field, "unknown value \"" + j.get<std::string>() + "\"" +
                                           (names.empty() ? std::string(" (use a number)") : " (one of: " + names + ")"));
                    return false;
                }
                type.setInt(value, v);
                return true;
            }
            if (!j.is_number_integer() || j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                j.get<std::int64_t>() > std::numeric_limits<int>::max())
                return wrong("a value name or an integer");
            type.setInt(value, j.get<int>());
            return true;
        }
        case FieldKind::Vec2: {
            static const char* const n[] = {"x", "y"};
            auto& v = *static_cast<Vec2*>(value);
            float f[2] = {v.x, v.y};
            if (!readFloats(j, f, 2, n, 2)) return wrong("[x, y]");
            v = {f[0], f[1]};
            return true;
        }
        case FieldKind::Vec3: {
            static const char* const n[] = {"x", "y", "z"};
            auto& v = *static_cast<Vec3*>(value);
            float f[3] = {v.x, v.y, v.z};
            if (!readFloats(j, f, 3, n, 3)) return wrong("[x, y, z]");
            v = {f[0], f[1], f[2]};
            return true;
        }
        case FieldKind::Quat: {
            auto& q = *static_cast<Quat*>(value);
            if (j.is_array() && j.size() == 3) {
                float e[3];
                static const char* const n[] = {"x", "y", "z"};
                if (!readFloats(j, e, 3, n, 3)) return wrong("Euler angles [x, y, z] or a quaternion");
                q = Quat::euler(Vec3{e[0], e[1], e[2]});
                return true;
            }
            static const char* const n[] = {"x", "y", "z", "w"};
            float f[4] = {q.x, q.y, q.z, q.w};
            if (!readFloats(j, f, 4, n, 4)) return wrong("Euler angles [x, y, z] or a quaternion");
            Quat r(f[0], f[1], f[2], f[3]);
            if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-12f) {
                scope.fault(field, "a zero quaternion is not a rotation");
                return false;
            }
            q = r.normalized();
            return true;
        }
        case FieldKind::Color: {
            auto& c = *static_cast<Color*>(value);
            if (j.is_string()) {
                if (!readHexColor(j.get<std::string>(), c)) return wrong("[r, g, b, a] or \"#RRGGBB\"");
                return true;
            }
            static const char* const n[] = {"r", "g", "b", "a"};
            float f[4] = {c.r, c.g, c.b, j.is_array() ? 1.0f : c.a};
            if (!readFloats(j, f, 4, n, 3)) return wrong("[r, g, b, a] or \"#RRGGBB\"");
            c = Color(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldKind::Curve: {
            const Json& keys = j.is_object() && j.contains("keys") && j.size() == 1 ? j["keys"] : j;
            if (!keys.is_array()) return wrong("a list of keys [time, value] or [time, value, inTangent, outTangent]");
            Curve curve;
            for (const Json& k : keys) {
                CurveKey key;
                if (!readCurveKey(k, key)) return wrong("a list of keys [time, value] or [time, value, inTangent, outTangent]");
                curve.keys.push_back(key);
            }
            curve.sortKeys();
            *static_cast<Curve*>(value) = std::move(curve);
            return true;
        }
        case FieldKind::LayerMask: return readLayerMask(j, *static_cast<LayerMaskField*>(value), scope, field);
        case FieldKind::List: {
            if (!j.is_array()) return wrong("a list");
            type.clear(value);
            bool ok = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                void* element = type.append(value);
                ok = readValue(*type.element, j[i], element, scope, field + "[" + std::to_string(i) + "]") && ok;
            }
            return ok;
        }
        case FieldKind::Record:
            if (type.isComponent) {
                scope.fault(field, "a component cannot be held by value");
                return false;
            }
            return readFields(type, j, value, scope, field);
        case FieldKind::ObjectRef: {
            if (j.is_null()) {
                type.setObject(value, nullptr);
                return true;
            }
            std::string problem;
            SceneObject* o = resolveObject(j, scope, problem);
            if (!o) {
                scope.fault(field, "dangling reference: " + problem);
                return false;
            }
            type.setObject(value, o);
            return true;
        }
        case FieldKind::ComponentRef: {
            if (j.is_null()) {
                type.setComponent(value, nullptr);
                return true;
            }
            std::string problem;
            SceneObject* o = resolveObject(j, scope, problem);
            Component* c = o ? pickComponent(*o, j, scope, type.accepts, problem) : nullptr;
            if (!c) {
                scope.fault(field, "dangling reference: " + problem);
                return false;
            }
            if (!type.setComponent(value, c)) {
                scope.fault(field, "wrong type: the " + std::string(c->typeName()) + " on \"" + o->path() +
                                       "\" is not what " + type.name + " holds");
                return false;
            }
            return true;
        }
        case FieldKind::Asset: {
            if (j.is_null()) {
                type.setAsset(value, nullptr);
                return true;
            }
            std::string name;
            if (j.is_string()) {
                name = j.get<std::string>();
            } else if (j.is_object() && j.contains("name") && j["name"].is_string() &&
                       (!j.contains("asset") || j["asset"] == type.assetKind)) {
                name = j["name"].get<std::string>();
            } else {
                return wrong("the name of a " + type.assetKind);
            }
            auto asset = scope.runtime.assets().find(type.assetKind, name);
            if (!asset) {
                scope.fault(field, "dangling reference: no " + type.assetKind + " asset named \"" + name + "\"");
                return false;
            }
            if (!type.setAsset(value, asset)) {
                scope.fault(field, "wrong type: asset \"" + name + "\" is not a " + type.assetKind);
                return false;
            }
            return true;
        }
        case FieldKind::Event: {
            auto& e = *static_cast<Event*>(value);
            e.bindings.clear();
            if (j.is_null()) return true;
            if (j.is_object()) {
                EventBinding b;
                if (!readBinding(j, b, scope, field)) return false;
                e.bindings.push_back(std::move(b));
                return true;
            }
            if (!j.is_array()) return wrong("a list of event bindings");
            bool ok = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                EventBinding b;
                if (readBinding(j[i], b, scope, field + "[" + std::to_string(i) + "]"))
                    e.bindings.push_back(std::move(b));
                else
                    ok = false;
            }
            return ok;
        }
    }
    scope.fault(field, "unsupported field type");
    return false;
}

}  // namespace platform::level
