/*
 * Reads the sections of a level other than its objects and later hands the results to the
 * services. The read functions check the JSON, report faults through the SectionContext and fill
 * section structs; the apply functions, addGeometryToPhysics and bakeNavigation pass those on.
 * Layer names and assets are the exception: they go into the runtime while they are read, so
 * readLayers has to come before the sections that name layers. List readers go on after a bad
 * entry, so one load can report many faults. An absent service costs a warning at most, not a
 * fault.
 */
#include "platform/level/LevelSections.h"

#include "platform/Runtime.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/GeometryStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/GraphicsHost.h"

namespace platform::level {

namespace {

// Goes through all members before it returns, so each unknown one gets its own message. Callers
// read no member of the object after a false result.
bool checkMembers(const Json& j, std::initializer_list<const char*> allowed, SectionContext& sc,
                  const std::string& where) {
    if (!j.is_object()) {
        sc.fault(where, "expected an object, got " + describe(j));
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            sc.fault(where, "unknown member \"" + it.key() + "\"");
            ok = false;
        }
    }
    return ok;
}

// Gives readValue and readFields the same error list and the same "file: section" prefix for their
// messages. The scope points into `sc`, so it must not outlive it.
ReadScope scopeFor(SectionContext& sc, const std::string& where) {
    return ReadScope{sc.runtime, nullptr, sc.file + ": " + where, &sc.errors};
}

void readPairs(const Json& j, SectionContext& sc, const std::string& where, std::vector<std::pair<int, int>>& out) {
    if (!j.is_array()) {
        sc.fault(where, "expected a list of layer pairs like [\"Player\", \"Weapon\"]");
        return;
    }
    for (const Json& p : j) {
        if (!p.is_array() || p.size() != 2) {
            sc.fault(where, "expected a pair of layers, got " + p.dump());
            continue;
        }
        int a = layerOf(p[0], sc.runtime), b = layerOf(p[1], sc.runtime);
        if (a < 0 || b < 0) {
            sc.fault(where, "unknown layer in " + p.dump());
            continue;
        }
        out.emplace_back(a, b);
    }
}

void checkUniqueNames(const std::vector<std::string>& names, SectionContext& sc, const std::string& where) {
    std::set<std::string> seen;
    // The first use of a name is silent and each repeat is reported: A, B, A, A gives two faults.
    // Empty names never enter the set, so two unnamed entries count as nameless, not as
    // duplicates.
    for (auto& n : names) {
        if (n.empty())
            sc.fault(where, "an entry has no name");
        else if (!seen.insert(n).second)
            sc.fault(where, "duplicate name \"" + n + "\"");
    }
}

}  // namespace

// `owners` is the caller's map from layer number to name and carries over from one call to the
// next, so clashes are also found between calls that share it. Giving the same number the same
// name again is accepted.
void readLayers(const Json& j, SectionContext& sc, std::map<int, std::string>& owners) {
    if (!j.is_object()) {
        sc.fault("layers", "expected an object like {\"8\": \"Weapon\"}");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        int number = -1;
        const std::string& key = it.key();
        // At most two characters, all digits, keep std::stoi from throwing; anything else stays at
        // -1. "08" becomes 8, "-1" and "8a" stay -1, and "32" parses but fails the range test
        // below.
        if (!key.empty() && key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos)
            number = std::stoi(key);
        if (number < 0 || number >= kLayerCount) {
            sc.fault("layers", "\"" + key + "\" is not a layer number (0-31)");
            continue;
        }
        if (!it.value().is_string() || it.value().get<std::string>().empty()) {
            sc.fault("layers." + key, "expected a layer name");
            continue;
        }
        const std::string name = it.value().get<std::string>();
        for (auto& [n, owner] : owners)
            if (owner == name && n != number)
                sc.fault("layers." + key,
                         "duplicate layer name \"" + name + "\" (also layer " + std::to_string(n) + ")");
        // Two keys can mean one layer: "8" and "08" both give 8, and different names for them are
        // a fault here.
        auto found = owners.find(number);
        if (found != owners.end() && found->second != name)
            sc.fault("layers." + key, "layer " + key + " is already named \"" + found->second + "\"");
        owners[number] = name;
        sc.runtime.layers().setName(number, name);
    }
}

// Members of `out` stay as they were when the section leaves them out, and both pair lists are
// appended to. Several calls therefore add up, with the last valid step and gravity winning.
void readPhysics(const Json& j, SectionContext& sc, PhysicsSection& out) {
    if (!checkMembers(j, {"fixedStep", "gravity", "ignoreCollisions", "collisions"}, sc, "physics")) return;
    ReadScope scope = scopeFor(sc, "physics");
    if (j.contains("fixedStep")) {
        float step = 0;
        if (readValue(typeOf<float>(), j["fixedStep"], &step, scope, "fixedStep")) {
            if (step < 0.001f || step > 0.5f)
                sc.fault("physics.fixedStep", "must be between 0.001 and 0.5 seconds");
            else
                out.fixedStep = step;
        }
    }
    if (j.contains("gravity")) {
        Vec3 g;
        if (readValue(typeOf<Vec3>(), j["gravity"], &g, scope, "gravity")) out.gravity = g;
    }
    if (j.contains("ignoreCollisions")) readPairs(j["ignoreCollisions"], sc, "physics.ignoreCollisions", out.ignore);
    if (j.contains("collisions")) readPairs(j["collisions"], sc, "physics.collisions", out.collide);
}

void readInput(const Json& j, SectionContext& sc, InputSection& out) {
    // Starts from what an earlier call stored, or else from the starting configuration, so a
    // section needs to give only what it changes. The names are checked on the combined result,
    // and `out` is replaced only when the fields could be read.
    InputConfig config = out.config ? *out.config : startingInputConfig(sc.runtime);
    ReadScope scope = scopeFor(sc, "input");
    if (!readFields(typeOf<InputConfig>(), j, &config, scope, "")) return;
    std::vector<std::string> axes, buttons;
    for (auto& a : config.axes) axes.push_back(a.name);
    for (auto& b : config.buttons) buttons.push_back(b.name);
    checkUniqueNames(axes, sc, "input.axes");
    checkUniqueNames(buttons, sc, "input.buttons");
    out.config = std::move(config);
}

void readNavigation(const Json& j, SectionContext& sc, NavigationSection& out) {
    ReadScope scope = scopeFor(sc, "navigation");
    // The fields are read right into out.settings, over whatever is there. `given` records that a
    // section was read, which bakeNavigation uses to tell chosen settings from defaults.
    if (!readFields(typeOf<NavMeshSettings>(), j, &out.settings, scope, "")) return;
    out.given = true;
    for (const NavSettingFault& f : navMeshSettingsFaults(out.settings)) sc.fault("navigation." + f.field, f.message);
}

void readGraphics(const Json& j, SectionContext& sc, GraphicsSection& out) {
    ReadScope scope = scopeFor(sc, "graphics");
    if (!readFields(typeOf<GraphicsConfig>(), j, &out.config, scope, "")) return;
    out.given = true;
    for (std::size_t i = 0; i < out.config.resolutions.size(); ++i) {
        const Resolution& r = out.config.resolutions[i];
        if (r.width <= 0 || r.height <= 0)
            sc.fault("graphics.resolutions[" + std::to_string(i) + "]", "width and height must be positive");
    }
    const Resolution& c = out.config.current;
    // A size of 0 x 0 skips the test. With 0 x 720 one side is non-zero, so the pair is tested and
    // the zero width is a fault.
    if ((c.width != 0 || c.height != 0) && (c.width <= 0 || c.height <= 0))
        sc.fault("graphics.current", "width and height must be positive (or both 0 to keep the current size)");
}

// `names` is the caller's record of the names taken so far, so duplicates are found across calls,
// but only within one asset kind. `each` does the common work for the three lists and leaves
// building the asset to `make`, which returns null after its fault has been reported.
void readAssets(const Json& j, SectionContext& sc, std::map<std::string, std::set<std::string>>& names) {
    if (!checkMembers(j, {"audio", "sprites", "materials"}, sc, "assets")) return;
    auto each = [&](const char* key, auto make) {
        if (!j.contains(key)) return;
        const Json& list = j[key];
        const std::string where = std::string("assets.") + key;
        if (!list.is_array()) {
            sc.fault(where, "expected a list");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& a = list[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            std::string name;
            if (a.is_string())
                name = a.get<std::string>();
            else if (a.is_object() && a.contains("name") && a["name"].is_string())
                name = a["name"].get<std::string>();
            if (name.empty()) {
                sc.fault(at, "an asset needs a name");
                continue;
            }
            std::shared_ptr<Asset> asset = make(a, at);
            if (!asset) continue;
            asset->name = name;
            std::string kind = std::string(key) == "audio"     ? AudioClip::kAssetKind
                               : std::string(key) == "sprites" ? Sprite::kAssetKind
                                                               : Material::kAssetKind;
            // The name is claimed before the asset reaches the runtime, so the first asset of a
            // name stays and a repeat is not registered.
            if (!names[kind].insert(name).second) {
                sc.fault(at, "duplicate " + kind + " name \"" + name + "\"");
                continue;
            }
            sc.runtime.assets().add(kind, std::move(asset));
        }
    };
    each("audio", [&](const Json& a, const std::string& at) -> std::shared_ptr<Asset> {
        auto clip = std::make_shared<AudioClip>();
        if (!a.is_object() || !checkMembers(a, {"name", "length"}, sc, at)) {
            sc.fault(at, "an audio clip is {\"name\": ..., \"length\": seconds}");
            return nullptr;
        }
        // The value is compared as a double, before it is narrowed to float. Both 0 and 1000000
        // are accepted, and the type test has to come before get.
        if (!a.contains("length") || !a["length"].is_number() || a["length"].get<double>() < 0 ||
            a["length"].get<double>() > 1e6) {
            sc.fault(at + ".length", "expected the clip's length in seconds");
            return nullptr;
        }
        clip->length = a["length"].get<float>();
        return clip;
    });
    each("sprites", [&](const Json& a, const std::string& at) -> std::shared_ptr<Asset> {
        if (a.is_object() && !checkMembers(a, {"name"}, sc, at)) return nullptr;
        return std::make_shared<Sprite>();
    });
    each("materials", [&](const Json& a, const std::string& at) -> std::shared_ptr<Asset> {
        auto m = std::make_shared<Material>();
        if (!a.is_object()) return m;
        if (!checkMembers(a, {"name", "shader", "color"}, sc, at)) return nullptr;
        ReadScope scope = scopeFor(sc, at);
        if (a.contains("shader") && !readValue(typeOf<std::string>(), a["shader"], &m->shader, scope, "shader"))
            return nullptr;
        if (a.contains("color") && !readValue(typeOf<Color>(), a["color"], &m->color, scope, "color")) return nullptr;
        return m;
    });
}

namespace {

// The stand-in's name: the piece's own, or its place in the list.
void namePiece(StaticGeometry& out, const Json& g, std::size_t index, std::string tag) {
    // Works on the last piece in `out`, so it must be called directly after addBox or addMesh.
    // `index` counts the entries of the JSON list from 0, so a nameless third entry becomes
    // "Geometry 2".
    StaticGeometry::Piece& piece = out.pieces.back();
    piece.name = g.contains("name") && g["name"].is_string() ? g["name"].get<std::string>()
                                                              : "Geometry " + std::to_string(index);
    piece.tag = std::move(tag);
}

}  // namespace

void readGeometry(const Json& j, SectionContext& sc, StaticGeometry& out) {
    if (!j.is_array()) {
        sc.fault("geometry", "expected a list of boxes and meshes");
        return;
    }
    // A piece is added only once its checks have passed; a faulty one is skipped and the loop goes
    // on to the next, to gather further faults.
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& g = j[i];
        std::string where = "geometry[" + std::to_string(i) + "]";
        if (g.is_object() && g.contains("name") && g["name"].is_string())
            where += " \"" + g["name"].get<std::string>() + "\"";
        ReadScope scope = scopeFor(sc, where);
        if (!g.is_object() || !g.contains("kind") || (g["kind"] != "box" && g["kind"] != "mesh")) {
            sc.fault(where, "expected {\"kind\": \"box\" or \"mesh\", ...}");
            continue;
        }
        std::string tag = kUntagged;
        if (g.contains("tag")) {
            if (!g["tag"].is_string()) {
                sc.fault(where + ".tag", "expected a string");
                continue;
            }
            tag = g["tag"].get<std::string>();
        }
        int layer = 0;
        if (g.contains("layer")) {
            layer = layerOf(g["layer"], sc.runtime);
            if (layer < 0) {
                sc.fault(where + ".layer", "unknown layer " + g["layer"].dump());
                continue;
            }
        }
        if (g["kind"] == "box") {
            if (!checkMembers(g, {"kind", "name", "tag", "center", "size", "rotation", "layer"}, sc, where)) continue;
            Vec3 center, size;
            Quat rotation;
            if (!g.contains("size")) {
                sc.fault(where, "a box needs a \"size\" [x, y, z]");
                continue;
            }
            // In the next two steps the read stands left of `&& ok`, so size and rotation are
            // read, and their faults reported, even when center has failed. Swapped, the first
            // failure would short-circuit the rest.
            bool ok = !g.contains("center") || readValue(typeOf<Vec3>(), g["center"], &center, scope, "center");
            ok = readValue(typeOf<Vec3>(), g["size"], &size, scope, "size") && ok;
            ok = (!g.contains("rotation") || readValue(typeOf<Quat>(), g["rotation"], &rotation, scope, "rotation")) &&
                 ok;
            if (ok && (size.x < 0 || size.y < 0 || size.z < 0)) {
                sc.fault(where + ".size", "a size cannot be negative");
                ok = false;
            }
            // addBox is given half the size: [4, 2, 1] is passed as (2, 1, 0.5). A size of zero is
            // allowed.
            if (ok) out.addBox(center, size * 0.5f, rotation, layer);
            if (ok) namePiece(out, g, i, tag);
        } else {
            if (!checkMembers(g, {"kind", "name", "tag", "vertices", "indices", "layer"}, sc, where)) continue;
            std::vector<Vec3> vertices;
            std::vector<int> indices;
            if (!g.contains("vertices") || !g.contains("indices")) {
                sc.fault(where, "a mesh needs \"vertices\" and \"indices\"");
                continue;
            }
            if (!readValue(typeOf<std::vector<Vec3>>(), g["vertices"], &vertices, scope, "vertices")) continue;
            if (!readValue(typeOf<std::vector<int>>(), g["indices"], &indices, scope, "indices")) continue;
            // Three indices make a triangle: 6 pass, 7 are a fault. An empty list passes this test
            // and the range test.
            if (indices.size() % 3 != 0) {
                sc.fault(where + ".indices", "the index count must be a multiple of 3");
                continue;
            }
            bool inRange = true;
            for (int k : indices) inRange = inRange && k >= 0 && static_cast<std::size_t>(k) < vertices.size();
            if (!inRange) {
                sc.fault(where + ".indices", "an index is outside the vertex list");
                continue;
            }
            out.addMesh(vertices, indices, layer);
            namePiece(out, g, i, tag);
        }
    }
}

void applyPhysics(const PhysicsSection& s, SectionContext& sc) {
    // The fixed step belongs to the runtime's time, so it is applied even without a physics
    // service.
    if (s.fixedStep) sc.runtime.time().setFixedStep(*s.fixedStep);
    auto* physics = sc.runtime.findService<PhysicsWorld>();
    if (!physics) {
        if (s.gravity || !s.ignore.empty() || !s.collide.empty())
            sc.warnings.push_back("physics settings ignored: no physics service in this runtime");
        return;
    }
    if (s.gravity) physics->setGravity(*s.gravity);
    for (auto [a, b] : s.ignore) physics->layerMatrix().set(a, b, false);
    // Runs after the ignore list, so a pair that stands in both lists ends up colliding.
    for (auto [a, b] : s.collide) physics->layerMatrix().set(a, b, true);
}

// The warning comes only for a level that has its own input section; without a service the
// defaults are dropped silently.
void applyInput(const InputSection& s, SectionContext& sc) {
    // A level without an input section plays with the defaults, not with the previous level's.
    if (auto* input = sc.runtime.findService<Input>())
        input->setConfig(s.config ? *s.config : startingInputConfig(sc.runtime));
    else if (s.config)
        sc.warnings.push_back("input configuration ignored: no input service in this runtime");
}

// Unlike input, a level without this section leaves the graphics service as it is.
void applyGraphics(const GraphicsSection& s, SectionContext& sc) {
    if (!s.given) return;
    if (auto* graphics = sc.runtime.findService<Graphics>())
        GraphicsHost::applyConfig(*graphics, s.config);
    else
        sc.warnings.push_back("graphics settings ignored: no graphics service in this runtime");
}

void addGeometryToPhysics(const StaticGeometry& g, SectionContext& sc) {
    auto* physics = sc.runtime.findService<PhysicsWorld>();
    if (!physics) {
        if (!g.empty()) sc.warnings.push_back("static geometry not simulated: no physics service in this runtime");
        return;
    }
    // Cleared before the test for emptiness, so that a level without geometry also gets rid of the
    // previous level's walls.
    physics->clearStaticGeometry();
    if (g.empty()) return;
    // One stand-in object per piece, under one root, so that hits on walls name them.
    SceneObject& root = sc.runtime.createObject(kLevelGeometryRoot);
    std::vector<GeometryStandIn*> standIns;
    for (std::size_t i = 0; i < g.pieces.size(); ++i) {
        const StaticGeometry::Piece& piece = g.pieces[i];
        SceneObject& o = sc.runtime.createObject(piece.name, &root);
        o.setTag(piece.tag);
        o.setLayer(piece.layer);
        for (const StaticGeometry::Box& box : g.boxes)  // a box's stand-in sits where the box is
            if (box.firstTriangle == piece.firstTriangle) o.setPositionAndRotation(box.center, box.rotation);
        auto& standIn = o.addComponent<GeometryStandIn>();
        standIn.piece = static_cast<int>(i);
        standIns.push_back(&standIn);
    }
    physics->addStaticGeometry(g, standIns);
}

void bakeNavigation(const StaticGeometry& g, const NavigationSection& s, SectionContext& sc) {
    auto* nav = sc.runtime.findService<NavigationWorld>();
    if (!nav) {
        if (s.given) sc.warnings.push_back("navigation settings ignored: no navigation service in this runtime");
        return;
    }
    // Settings that were given lead to a bake even when there is no geometry; only when both are
    // missing is the old mesh cleared instead.
    if (g.empty() && !s.given) {
        nav->clear();  // no navigation here: agents must not walk the previous level's mesh
        return;
    }
    // A failed bake is logged by the service itself; the level still runs without a mesh.
    nav->bake(g, s.settings);
}

}  // namespace platform::level
