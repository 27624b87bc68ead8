/*
 * Builds the JSON Schema of a level as one Json tree and returns it as text. levelSchemaJson
 * collects type and operation names from the registry, then has addValueDefs put the shared value
 * shapes into `defs`, the object that becomes "$defs". A SchemaWriter holding a reference to that
 * same object adds one definition per record or component type when it is first met, and other
 * parts point to definitions by name through defRef. Every definition therefore has to be in
 * `defs` before it is moved into the root at the end.
 */
#include "platform/level/LevelSchema.h"

#include <cstdint>
#include <limits>
#include <set>

#include "platform/Layers.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/Input.h"
#include "platform/level/LevelChecks.h"
#include "platform/level/ValueDump.h"
#include "platform/level/ValueReader.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/settings/Graphics.h"

namespace platform {

using level::Json;

namespace {

// A "$ref" is resolved when a validator reads the finished schema, so a definition may be written
// later than the reference to it, or may hold a reference to itself.
Json defRef(const std::string& def) { return Json{{"$ref", "#/$defs/" + def}}; }
Json type(const char* t) { return Json{{"type", t}}; }
Json arrayOf(Json items) { return Json{{"type", "array"}, {"items", std::move(items)}}; }
Json anyOf(std::vector<Json> forms) { return Json{{"anyOf", Json(std::move(forms))}}; }

// A fixed number of floats, as an array of `min` to `max` numbers or an object of named members.
Json floats(std::initializer_list<const char*> names, std::size_t min) {
    Json members = Json::object();
    for (const char* n : names) members[n] = type("number");
    return anyOf({Json{{"type", "array"}, {"items", type("number")}, {"minItems", min}, {"maxItems", names.size()}},
                  Json{{"type", "object"}, {"properties", members}, {"additionalProperties", false}}});
}

// "additionalProperties" false makes a misspelt member an error. It sees only the properties
// beside it, so whatever is to be allowed must be listed in this call or added to "properties"
// afterwards.
Json objectWith(Json properties, std::vector<std::string> required = {}) {
    Json o{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    if (!required.empty()) o["required"] = required;
    return o;
}

// The shapes every level shares: vectors, colours, curves, layers, references, events.
void addValueDefs(Json& defs, const std::vector<std::string>& components, const std::vector<std::string>& operations) {
    defs["Vec2"] = floats({"x", "y"}, 2);
    defs["Vec3"] = floats({"x", "y", "z"}, 3);
    defs["Quat"] = floats({"x", "y", "z", "w"}, 3);
    defs["Quat"]["description"] = "Euler degrees [x, y, z], or a quaternion [x, y, z, w]";
    Json color = floats({"r", "g", "b", "a"}, 3);
    // floats returned an "anyOf" with an array form and an object form; the text form joins them
    // as a third. "#FF8800" and "#FF8800CC" match, "#F80" does not.
    color["anyOf"].push_back(Json{{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}});
    defs["Color"] = color;
    Json key = anyOf({Json{{"type", "array"}, {"items", type("number")}, {"minItems", 2}, {"maxItems", 2}},
                      Json{{"type", "array"}, {"items", type("number")}, {"minItems", 4}, {"maxItems", 4}},
                      objectWith({{"time", type("number")},
                                  {"value", type("number")},
                                  {"inTangent", type("number")},
                                  {"outTangent", type("number")}},
                                 {"time", "value"})});
    defs["Curve"] = anyOf({arrayOf(key), objectWith({{"keys", arrayOf(key)}}, {"keys"})});
    defs["layer"] = anyOf({Json{{"type", "integer"}, {"minimum", 0}, {"maximum", kLayerCount - 1}},
                           Json{{"type", "string"}, {"minLength", 1}}});
    defs["LayerMask"] = anyOf({Json{{"type", "integer"}, {"minimum", 0}, {"maximum", 4294967295ll}},
                               Json{{"type", "string"}, {"minLength", 1}}, arrayOf(defRef("layer"))});
    Json path{{"type", "string"}};
    // The object form names exactly one of object, template and resource: "oneOf" fails with none
    // of them and also with two. A plain string passes by the first form.
    defs["reference"] =
        anyOf({path, Json{{"type", "object"},
                          {"properties",
                           {{"object", path},
                            {"template", path},
                            {"resource", path},
                            {"component", Json{{"enum", components}}},
                            {"index", Json{{"type", "integer"}, {"minimum", 0}}}}},
                          {"additionalProperties", false},
                          {"oneOf", Json::array({Json{{"required", {"object"}}}, Json{{"required", {"template"}}},
                                                 Json{{"required", {"resource"}}}})}}});
    defs["reference"]["description"] =
        "a path \"Root/Child\" (\"./\" and \"../\" from the holder), or {\"object\"|\"template\"|\"resource\": path}, "
        "with \"component\" (and \"index\" among several) to pick a component";
    // The empty schema for "arg" accepts a value of any type, so an argument that does not suit
    // the chosen operation is not caught here.
    Json binding = objectWith(
        {{"target", defRef("reference")}, {"operation", Json{{"enum", operations}}}, {"arg", Json::object()}},
        {"target", "operation"});
    defs["Event"] = anyOf({type("null"), binding, arrayOf(binding)});
}

// Translates type descriptions into schemas. valueSchema and recordDef call each other for nested
// records, and `written_` ends that recursion. The Runtime and the Json are held by reference and
// must outlive the writer; definitions land directly in the caller's object.
class SchemaWriter {
public:
    SchemaWriter(Runtime& rt, Json& defs) : rt_(rt), defs_(defs) {}

    // The schema of a value of `t`; with `required`, one that an unset value fails.
    Json valueSchema(const TypeDesc& t, bool required) {
        switch (t.kind) {
            case FieldKind::Bool: return type("boolean");
            case FieldKind::Int:
                return Json{{"type", "integer"},
                            {"minimum", std::numeric_limits<int>::min()},
                            {"maximum", std::numeric_limits<int>::max()}};
            case FieldKind::Float:
            case FieldKind::Double: return type("number");
            case FieldKind::String: return required ? Json{{"type", "string"}, {"minLength", 1}} : type("string");
            case FieldKind::Enum: {
                // The number form takes the whole int range and not just the listed values, and it
                // is the complete schema when the enum has no names.
                Json number{{"type", "integer"},
                            {"minimum", std::numeric_limits<int>::min()},
                            {"maximum", std::numeric_limits<int>::max()}};
                if (t.enumValues.empty()) return number;
                Json names = Json::array();
                std::string text;
                for (auto& [n, v] : t.enumValues) {
                    names.push_back(n);
                    text += (text.empty() ? "" : ", ") + n + " " + std::to_string(v);
                }
                Json e = anyOf({Json{{"enum", names}}, number});
                e["description"] = text;
                return e;
            }
            case FieldKind::Vec2: return defRef("Vec2");
            case FieldKind::Vec3: return defRef("Vec3");
            case FieldKind::Quat: return defRef("Quat");
            case FieldKind::Color: return defRef("Color");
            case FieldKind::Curve: return defRef("Curve");
            case FieldKind::LayerMask: return defRef("LayerMask");
            case FieldKind::List: {
                // A required list needs at least one entry. The demand passes down only to
                // references, so a required list of objects rejects [null], while a required list
                // of strings accepts [""].
                Json a = arrayOf(valueSchema(*t.element, required && isReference(*t.element)));
                if (required) a["minItems"] = 1;
                return a;
            }
            case FieldKind::Record: return defRef(recordDef(t));
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                Json r = defRef("reference");
                if (t.kind == FieldKind::ComponentRef) r["description"] = t.name;
                return required ? r : anyOf({type("null"), r});
            }
            case FieldKind::Asset: {
                Json named =
                    anyOf({Json{{"type", "string"}, {"minLength", 1}},
                           objectWith({{"asset", Json{{"const", t.assetKind}}}, {"name", type("string")}}, {"name"})});
                named["description"] = "the name of a " + t.assetKind + " asset";
                return required ? named : anyOf({type("null"), named});
            }
            case FieldKind::Event: return defRef("Event");
        }
        return Json::object();
    }

    // The definition of a record or component's fields object; returns its name in $defs.
    std::string recordDef(const TypeDesc& t) {
        // By name: a type's description may exist once per library that instantiates it.
        const std::string name = t.name;
        // The name is recorded before the fields are visited. For a record Node that holds a list
        // of Node, the inner call finds the name taken and returns it at once, and the outer call
        // goes on to write the definition.
        if (!written_.insert(name).second) return name;
        defs_[name] = Json::object();  // taken before the fields, so a record may hold itself
        std::shared_ptr<void> defaults = t.makeDefault ? t.makeDefault() : nullptr;
        Json props = Json::object();
        std::vector<std::string> required;
        for (const FieldDesc* f : t.allFields()) {
            if (!f->levelData()) continue;
            const void* v = defaults ? f->get(static_cast<const void*>(defaults.get())) : nullptr;
            // A required field may be left out when its default already passes requiredFault; with
            // no default object to ask, it must be given. The value's schema is still built with
            // required(), so a value that is written cannot be an unset one.
            const bool mustGive = f->required() && (!v || !level::requiredFault(*f->type, v).empty());
            Json s = valueSchema(*f->type, f->required());
            if (v && f->type->kind != FieldKind::Record && f->type->kind != FieldKind::Event && !isReference(*f->type))
                s["default"] = level::dumpValue(rt_, *f->type, v);
            props[f->name] = std::move(s);
            if (mustGive) required.push_back(f->name);
        }
        Json def = objectWith(std::move(props), required);
        def["title"] = t.name;
        defs_[name] = std::move(def);
        return name;
    }

    static bool isReference(const TypeDesc& t) {
        return t.kind == FieldKind::ObjectRef || t.kind == FieldKind::ComponentRef || t.kind == FieldKind::Asset;
    }

private:
    Runtime& rt_;
    Json& defs_;
    std::set<std::string> written_;
};

// {"type": ..., "enabled": ..., "fields": {...}}, the fields checked by the named type's record.
Json componentEntry(SchemaWriter& w, Json& defs, const std::vector<const TypeDesc*>& types) {
    Json names = Json::array();
    Json cases = Json::array();
    for (const TypeDesc* t : types) {
        names.push_back(t->name);
        const std::string def = w.recordDef(*t);
        Json then{{"properties", {{"fields", defRef(def)}}}};
        // When the type has no field that must be given, the component may drop "fields"
        // altogether.
        if (defs[def].contains("required")) then["required"] = {"fields"};
        // The "if" also requires "type": "properties" alone passes when the member is absent, so
        // an entry without a type would match every case.
        cases.push_back(Json{{"if", {{"properties", {{"type", {{"const", t->name}}}}}, {"required", {"type"}}}},
                             {"then", std::move(then)}});
    }
    Json entry = objectWith({{"type", Json{{"enum", names}}}, {"enabled", type("boolean")}, {"fields", type("object")}},
                            {"type"});
    entry["allOf"] = std::move(cases);
    return entry;
}

Json sceneObject() {
    // Names become steps of paths like "Root/Child", where a slash separates and "./" and "../"
    // are relative, so a name can be neither dot form nor contain a slash.
    Json name{{"type", "string"}, {"minLength", 1}, {"pattern", "^[^/]*$"}, {"not", {{"enum", {".", ".."}}}}};
    return objectWith({{"name", name},
                       {"tag", Json{{"type", "string"}, {"minLength", 1}}},
                       {"layer", defRef("layer")},
                       {"active", type("boolean")},
                       {"position", defRef("Vec3")},
                       {"rotation", defRef("Quat")},
                       {"scale", defRef("Vec3")},
                       {"components", arrayOf(defRef("component"))},
                       {"children", arrayOf(defRef("object"))}},
                      {"name"});
}

Json physicsSection() {
    Json pairs = arrayOf(Json{{"type", "array"}, {"items", defRef("layer")}, {"minItems", 2}, {"maxItems", 2}});
    // The step limits are the ones readPhysics enforces, 0.001 to 0.5 seconds; the two places have
    // to be changed together.
    return objectWith({{"fixedStep", Json{{"type", "number"}, {"minimum", 0.001}, {"maximum", 0.5}}},
                       {"gravity", defRef("Vec3")},
                       {"ignoreCollisions", pairs},
                       {"collisions", pairs}});
}

Json assetsSection() {
    Json named = anyOf({type("string"), objectWith({{"name", type("string")}}, {"name"})});
    // Audio has no bare-name form as the other two lists do, since a length must be given.
    // readAssets enforces the same upper limit of 1e6.
    Json audio =
        objectWith({{"name", type("string")}, {"length", Json{{"type", "number"}, {"minimum", 0}, {"maximum", 1e6}}}},
                   {"name", "length"});
    Json material = anyOf(
        {type("string"),
         objectWith({{"name", type("string")}, {"shader", type("string")}, {"color", defRef("Color")}}, {"name"})});
    return objectWith({{"audio", arrayOf(audio)}, {"sprites", arrayOf(named)}, {"materials", arrayOf(material)}});
}

Json geometrySection() {
    Json box = objectWith({{"kind", Json{{"const", "box"}}},
                           {"name", type("string")},
                           {"tag", type("string")},
                           {"center", defRef("Vec3")},
                           {"size", defRef("Vec3")},
                           {"rotation", defRef("Quat")},
                           {"layer", defRef("layer")}},
                          {"kind", "size"});
    Json mesh = objectWith({{"kind", Json{{"const", "mesh"}}},
                            {"name", type("string")},
                            {"tag", type("string")},
                            {"vertices", arrayOf(defRef("Vec3"))},
                            {"indices", arrayOf(Json{{"type", "integer"}, {"minimum", 0}})},
                            {"layer", defRef("layer")}},
                           {"kind", "vertices", "indices"});
    // The constant "kind" makes the two forms exclusive, so "oneOf" can match only one. Rules
    // across members, such as an index count divisible by three, are left to readGeometry.
    return arrayOf(Json{{"oneOf", {box, mesh}}});
}

}  // namespace

std::string levelSchemaJson(Runtime& rt) {
    std::vector<const TypeDesc*> placeable;
    std::vector<std::string> componentNames;
    std::set<std::string> operations;
    // A reference may name any registered type, including one without `create`, while only types
    // that have it can be placed as components.
    for (const TypeDesc* t : rt.registry().types()) {
        componentNames.push_back(t->name);
        for (const TypeDesc* d = t; d; d = d->base)
            for (auto& op : d->operations) operations.insert(op.name);
        if (t->create) placeable.push_back(t);
    }
    Json defs = Json::object();
    addValueDefs(defs, componentNames, {operations.begin(), operations.end()});
    SchemaWriter w(rt, defs);
    defs["component"] = componentEntry(w, defs, placeable);
    defs["object"] = sceneObject();

    const std::string state = w.recordDef(typeOf<AnimatorState>());
    // recordDef has closed the state's object, so "hooks" has to be among its properties or a
    // state with hooks would fail. Each hook is checked like a component of a scene object.
    defs[state]["properties"]["hooks"] = arrayOf(defRef("component"));
    Json controller = defRef(w.recordDef(typeOf<AnimatorControllerData>()));
    // This stands beside the "$ref" and both apply: the shared definition stays unchanged, and
    // here a name must be present as well.
    controller["required"] = {"name"};

    Json objects = arrayOf(defRef("object"));
    // The root is closed too, so "$schema" is listed to let a level file name its schema. Layer
    // keys run from "0" to "31", with a leading zero allowed below ten: "08" passes, "32" does
    // not.
    Json props{{"$schema", type("string")},
               {"format", Json{{"const", 1}}},
               {"description", Json{{"description", "free text for people"}}},
               {"include", arrayOf(Json{{"type", "string"}, {"minLength", 1}})},
               {"layers", Json{{"type", "object"},
                               {"propertyNames", {{"pattern", "^(0?[0-9]|[12][0-9]|3[01])$"}}},
                               {"additionalProperties", Json{{"type", "string"}, {"minLength", 1}}}}},
               {"physics", physicsSection()},
               {"input", defRef(w.recordDef(typeOf<InputConfig>()))},
               {"navigation", defRef(w.recordDef(typeOf<NavMeshSettings>()))},
               {"graphics", defRef(w.recordDef(typeOf<GraphicsConfig>()))},
               {"assets", assetsSection()},
               {"animators", arrayOf(controller)},
               {"geometry", geometrySection()},
               {"templates", objects},
               {"resources", objects},
               {"objects", objects}};
    // All recordDef calls have run by now, those for `props` included. `w` refers to `defs`, so it
    // must not be used once `defs` has been moved from.
    Json root{{"$schema", "https://json-schema.org/draft/2020-12/schema"},
              {"title", "Corvane level file"},
              {"description", "Generated by `corvane schema` from the registered components; see docs/levels.md."},
              {"type", "object"},
              {"properties", std::move(props)},
              {"additionalProperties", false},
              {"$defs", std::move(defs)}};
    return root.dump(1) + "\n";
}

}  // namespace platform
