/*
 * Turns the JSON text of a level and the files it includes into scene objects, and lets them
 * become active only when no error was found. Loader::run parses all documents first, reads their
 * sections, builds objects and components, and then fills and checks the component fields from a
 * queue, once every object exists. Errors are collected rather than thrown, so one run reports as
 * many as it can. After that the level is either torn down by abandon or its sections are applied
 * and its roots activated. The two functions at the end wrap this for text and for a file on disk.
 */
#include "platform/level/LevelLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animation.h"
#include "platform/level/FileText.h"
#include "platform/level/LevelChecks.h"
#include "platform/level/LevelLocation.h"
#include "platform/level/LevelSections.h"
#include "platform/level/ValueReader.h"

namespace platform {

namespace fs = std::filesystem;
using level::Json;
using level::ReadScope;
using level::readFileText;

namespace {

// A new section must be listed here as well as read in run, or checkTopLevel rejects it as
// unknown.
const std::set<std::string>& topLevelKeys() {
    // "$schema" names the JSON Schema an editor validates the file with; the loader ignores it.
    static const std::set<std::string> keys = {"$schema", "format", "description", "include", "layers", "physics",
                                               "input", "navigation", "graphics", "assets", "animators", "geometry",
                                               "templates", "resources", "objects"};
    return keys;
}

// A member that buildObject reads must also be listed here, or it is reported as unknown.
const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys = {"name", "tag", "layer", "active", "position",
                                               "rotation", "scale", "components", "children"};
    return keys;
}

// Is `p` inside `dir` (both made absolute and normal)?
bool inside(const fs::path& p, const fs::path& dir) {
    // For the directory /levels, /levels/a/b.json gives "a/b.json" and is inside, while
    // /other/c.json gives "../other/c.json" and is not. The result is empty when no relative path
    // exists, which counts as outside.
    auto rel = p.lexically_relative(dir);
    return !rel.empty() && *rel.begin() != "..";
}

// A component already placed on its object whose fields are still to be read. The `fields` pointer
// leads into the JSON of a Doc in docs_, so that list must stay unchanged until the queue has been
// worked through.
struct PendingFields {
    Component* component;
    const TypeDesc* type;
    const Json* fields;  // null: the component keeps its defaults
    std::string prefix;
};

// Carries the state of a single load. Its lists only grow during run, so each load needs a new
// Loader, and the options and result passed in must outlive it.
class Loader {
public:
    Loader(Runtime& rt, const LevelLoadOptions& opt, LevelLoadResult& res) : rt_(rt), opt_(opt), res_(res) {}

    void run(std::string_view text, const std::string& fileName, const std::string& directory) {
        if (!directory.empty()) {
            // An empty directory skips this, and a failed path lookup gives an empty path; in both
            // cases confine_ stays empty and include() refuses every include.
            std::error_code ec;
            confine_ = fs::weakly_canonical(fs::absolute(opt_.confineTo.empty() ? fs::path(directory) : fs::path(opt_.confineTo), ec), ec);
        }
        addDocument(text, fileName, directory, 0);
        if (unreadable_) return;  // the rest would only report what the unread file defines
        for (auto& d : docs_) checkTopLevel(d);

        level::SectionContext sc{rt_, res_.errors, {}, {}};
        // Cleared before the new sections are read, so a check-only run or one that later finds
        // errors empties the assets too; a level that did not parse has already returned above.
        rt_.assets().clear();
        // Layers are taken from all documents before any other section is read, so what those
        // sections and the objects find does not depend on the order of the includes.
        for (auto& d : docs_) {
            sc.file = d.file;
            if (d.root.contains("layers")) level::readLayers(d.root["layers"], sc, layerOwners_);
        }
        for (auto& d : docs_) {
            sc.file = d.file;
            if (d.root.contains("physics")) level::readPhysics(d.root["physics"], sc, physics_);
            if (d.root.contains("input")) level::readInput(d.root["input"], sc, input_);
            if (d.root.contains("navigation")) level::readNavigation(d.root["navigation"], sc, navigation_);
            if (d.root.contains("graphics")) level::readGraphics(d.root["graphics"], sc, graphics_);
            if (d.root.contains("assets")) level::readAssets(d.root["assets"], sc, assetNames_);
            if (d.root.contains("geometry")) level::readGeometry(d.root["geometry"], sc, res_.geometry);
        }
        // Opened before the first object is created. batchOpen_ records that an endBatch is owed,
        // so that abandon can settle it if the load stops anywhere in between.
        rt_.beginBatch();
        batchOpen_ = true;
        for (auto& d : docs_)
            if (d.root.contains("animators")) readAnimators(d);
        // Hooks were queued by readAnimators just above, so pending_ holds hook components first
        // and those of templates, resources and scene objects after them.
        buildObjects();
        // By now every object and component of the level exists, so a field can refer to one that
        // is declared later or in another document.
        for (auto& p : pending_) {
            ReadScope scope{rt_, &p.component->object(), p.prefix, &res_.errors};
            void* fields = fieldsOf(*p.component, *p.type);
            // The rules of a component whose fields did not read would only repeat those faults.
            if (!p.fields || level::readFields(*p.type, *p.fields, fields, scope, ""))
                level::checkFields(*p.type, fields, scope, res_.warnings);
        }
        checkAnimatorControllers();
        // A check-only run does the same building and checking as a real load, then removes its
        // objects whether or not there were errors.
        if (opt_.checkOnly) {
            abandon();
            res_.ok = res_.errors.empty();
            return;
        }
        if (!res_.errors.empty()) {
            abandon();
            return;
        }
        // Reached only with no errors. Until here the sections were gathered in members; now they
        // are handed to the runtime.
        level::applyPhysics(physics_, sc);
        level::applyInput(input_, sc);
        level::applyGraphics(graphics_, sc);
        applyAnimators(sc);
        level::addGeometryToPhysics(res_.geometry, sc);
        // The wanted state was noted by buildObjects, since buildObject switches each scene root
        // off. A root the level marks inactive is left as it is.
        for (auto& [obj, active] : roots_)
            if (active) obj->setActive(true);
        // Cleared before the call, so that if endBatch throws, abandon does not end the same batch
        // again.
        batchOpen_ = false;
        rt_.endBatch();
        level::bakeNavigation(res_.geometry, navigation_, sc);
        // Section warnings are copied only on this path; warnings about fields and missing
        // includes go straight into the result.
        for (auto& w : sc.warnings) res_.warnings.push_back(w);
        res_.ok = true;
    }

    // Nothing of a faulty level may run: its objects were never active, so destroying them now
    // runs no component hook.
    void abandon() {
        // Only top objects are listed in roots_ and templateRoots_; children are not destroyed one
        // by one here.
        for (auto& [obj, active] : roots_) rt_.destroy(*obj);
        for (SceneObject* t : templateRoots_) rt_.destroy(*t);
        // Emptying the lists makes a second call harmless. pending_ keeps its entries, so it must
        // not be read after this point.
        roots_.clear();
        templateRoots_.clear();
        if (batchOpen_) {
            batchOpen_ = false;
            rt_.endBatch();
        }
    }

private:
    struct Doc {
        std::string file;  // as shown in messages
        fs::path dir;      // where its includes are looked up
        Json root;
    };

    void error(const std::string& file, const std::string& message) { res_.errors.push_back(file + ": " + message); }

    // Appends the document before following its includes, depth first: if A includes B and C, and
    // B includes D, docs_ ends up as A, B, D, C. A parse failure or a root that is not an object
    // sets unreadable_, which stops run before it touches the runtime.
    void addDocument(std::string_view text, const std::string& file, const fs::path& dir, int depth) {
        Doc d;
        d.file = file;
        d.dir = dir;
        // A key given twice in one object would silently take its last value: a designer's
        // second value is most likely a mistake.
        std::vector<std::pair<std::vector<json::PathStep>, std::string>> duplicates;
        json::ParsePath<Json> path;
        // Each generation of objects costs at least two JSON levels, the object and its "children"
        // list, with more for fields. Eight per generation lets buildObject report too deep a
        // nesting by object path before the parser gives up: a maxDepth of 100 allows at least 800
        // levels.
        path.maxDepth = std::max<std::size_t>(level::kMaxJsonNesting, 8 * static_cast<std::size_t>(opt_.maxDepth));
        path.onDuplicateKey = [&](const std::vector<json::PathStep>& object, const std::string& key) {
            duplicates.emplace_back(object, key);
            // Adds the key itself to the path of its object, so the message points at the repeated
            // member and not just at what contains it.
            duplicates.back().first.push_back({false, key, 0});
        };
        try {
            // std::ref makes the parser call this very object and not a copy, so its count of
            // unreported duplicates can be read afterwards.
            d.root = Json::parse(text.begin(), text.end(), std::ref(path));
        } catch (const json::NestedTooDeeply& e) {
            error(file, e.what());
            unreadable_ = true;
            return;
        } catch (const Json::exception& e) {
            // Drops a leading bracketed tag from the library's message: "[tag] text" becomes
            // "text". A message without "] " is kept whole.
            std::string what = e.what();
            auto pos = what.find("] ");
            error(file, "not valid JSON: " + (pos == std::string::npos ? what : what.substr(pos + 2)));
            unreadable_ = true;
            return;
        }
        if (!d.root.is_object()) {
            error(file, "a level file must hold one JSON object, got " + level::describe(d.root));
            unreadable_ = true;
            return;
        }
        // Reported only now because turning a path into a location needs the finished root.
        for (const auto& [member, key] : duplicates)
            error(file, level::levelLocation(d.root, member) + ": duplicate key \"" + key + "\"");
        if (std::size_t more = path.unreportedDuplicates()) error(file, std::to_string(more) + " more duplicate keys");
        // Copied on purpose: the root is moved into docs_ on the next line, and nested includes
        // append to docs_, which can relocate its elements and would leave a reference into it
        // dangling.
        Json includes = d.root.contains("include") ? d.root["include"] : Json::array();
        docs_.push_back(std::move(d));
        if (!includes.is_array()) {
            error(file, "\"include\" must be a list of file names, got " + level::describe(includes));
            return;
        }
        for (const Json& inc : includes) {
            if (!inc.is_string() || inc.get<std::string>().empty()) {
                error(file, "include: expected a file name, got " + inc.dump());
                continue;
            }
            include(file, dir, inc.get<std::string>(), depth + 1);
        }
    }

    // Checks the depth, the location and repeats before touching the file, then hands its text
    // back to addDocument. A refused include is an error, but the remaining ones are still
    // followed.
    void include(const std::string& from, const fs::path& dir, const std::string& name, int depth) {
        if (dir.empty() || confine_.empty()) {
            error(from, "include \"" + name + "\": includes need a level file on disk");
            return;
        }
        // Files named by the main level have depth 1. With a maxDepth of 2, an include of an
        // include is read and the next one down is refused.
        if (depth > opt_.maxDepth) {
            error(from, "include \"" + name + "\": includes nested too deeply");
            return;
        }
        std::error_code ec;
        // Resolves ".." and symbolic links before the comparison, so the test applies to the real
        // location. The weak form also accepts a path that does not exist, which is dealt with
        // further down.
        fs::path target = fs::weakly_canonical(fs::absolute(dir / name, ec), ec);
        if (ec || !inside(target, confine_)) {
            error(from, "include \"" + name + "\" is outside the levels directory");
            return;
        }
        // The list covers the whole load, so a file reached through two different documents is an
        // error too, not only a cycle.
        for (const auto& seen : included_)
            if (seen == target) {
                error(from, "include \"" + name + "\" is included twice (or includes itself)");
                return;
            }
        included_.push_back(target);
        std::string text, problem;
        // Used in messages only; the file is opened through target. From "levels/a.json", the name
        // "parts/b.json" is shown as "levels/parts/b.json".
        std::string shown = (fs::path(from).parent_path() / name).lexically_normal().generic_string();
        // A file that does not exist costs a warning and the level still loads, whereas one that
        // exists but cannot be read is an error.
        if (!fs::exists(target, ec)) {
            res_.warnings.push_back(from + ": include \"" + name + "\" not found; skipped");
            return;
        }
        if (!readFileText(target.string(), text, problem)) {
            error(from, "include \"" + name + "\": cannot be read: " + problem);
            return;
        }
        // The included file's own directory becomes the base for its includes.
        addDocument(text, shown, target.parent_path(), depth);
    }

    void checkTopLevel(const Doc& d) {
        for (auto it = d.root.begin(); it != d.root.end(); ++it)
            if (!topLevelKeys().count(it.key())) error(d.file, "unknown section \"" + it.key() + "\"");
        // "format" may be left out; if given, it must equal 1.
        if (d.root.contains("format") && d.root["format"] != 1)
            error(d.file, "unsupported \"format\" " + d.root["format"].dump() + " (this loader reads format 1)");
    }

    // Controllers are records read with the generic reader, except the states' hooks: each hook
    // is a component prototype {"type": ..., "fields": {...}} placed on a hidden template object
    // "Animator Hooks/<controller>"; the state keeps a reference to it.
    void readAnimators(const Doc& d) {
        // Runs before buildObjects. A controller with a fault is skipped and the others are still
        // read.
        const Json& list = d.root["animators"];
        if (!list.is_array()) {
            error(d.file, "\"animators\" must be a list of animation controllers");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& src = list[i];
            std::string where = "animators[" + std::to_string(i) + "]";
            if (!src.is_object() || !src.contains("name") || !src["name"].is_string() || src["name"].get<std::string>().empty()) {
                error(d.file, where + ": an animation controller needs a \"name\"");
                continue;
            }
            const std::string name = src["name"].get<std::string>();
            where += " \"" + name + "\"";
            // The generic reader gets a copy without hooks, while readHooks later works on the
            // original: the queue keeps pointers into that JSON, and the copy dies at the end of
            // this pass.
            Json copy = src;
            if (copy.contains("states") && copy["states"].is_array())
                for (Json& st : copy["states"])
                    if (st.is_object()) st.erase("hooks");
            AnimatorControllerData data;
            // No object owns a controller, hence the null self.
            ReadScope scope{rt_, nullptr, d.file + ": " + where, &res_.errors};
            if (!level::readFields(typeOf<AnimatorControllerData>(), copy, &data, scope, "")) continue;
            // A duplicate is reported but still stored, which does no harm because any error keeps
            // applyAnimators from running.
            for (const auto& other : animators_)
                if (other.name == name) error(d.file, where + ": duplicate animation controller name");
            // State k of the source matches state k of the data just read; the second bound guards
            // the index into data.states.
            if (src.contains("states") && src["states"].is_array())
                for (std::size_t k = 0; k < src["states"].size() && k < data.states.size(); ++k) {
                    const Json& st = src["states"][k];
                    if (st.contains("hooks")) readHooks(d.file, where + ".states[" + std::to_string(k) + "].hooks", name, st["hooks"], data.states[k]);
                }
            animators_.push_back(std::move(data));
        }
    }

    // Creates each hook, checks it, places it on the controller's template object and queues its
    // fields for run to read. A faulty hook is reported and skipped.
    void readHooks(const std::string& file, const std::string& where, const std::string& controller, const Json& hooks,
                   AnimatorState& state) {
        if (!hooks.is_array()) {
            error(file, where + ": expected a list of {\"type\": ..., \"fields\": {...}}");
            return;
        }
        for (const Json& h : hooks) {
            if (!h.is_object() || !h.contains("type") || !h["type"].is_string()) {
                error(file, where + ": each hook needs a \"type\" name");
                continue;
            }
            for (auto it = h.begin(); it != h.end(); ++it)
                if (it.key() != "type" && it.key() != "fields") error(file, where + ": unknown member \"" + it.key() + "\"");
            const std::string type = h["type"].get<std::string>();
            const TypeDesc* desc = rt_.registry().find(type);
            if (!desc || !desc->create) {
                error(file, where + ": " + type + ": unknown component type (not registered)");
                continue;
            }
            // The instance has to exist before it can be tested, since whether it is a StateHook
            // is known only from its dynamic type. Placing it waits until the test has passed.
            auto made = desc->create();
            if (!dynamic_cast<StateHook*>(made.get())) {
                error(file, where + ": " + type + ": is not a state hook");
                continue;
            }
            // Created on the first valid hook and shared by all controllers. Listing it in
            // templateRoots_ lets abandon remove it.
            if (!hooksRoot_) {
                hooksRoot_ = &rt_.createObject("Animator Hooks", &rt_.levelTemplates());
                templateRoots_.push_back(hooksRoot_);
                ++res_.objectsCreated;
            }
            // One holder per controller name carries the hooks of all its states, so a later state
            // finds the object made for an earlier one.
            SceneObject* holder = hooksRoot_->child(controller);
            if (!holder) {
                holder = &rt_.createObject(controller, hooksRoot_);
                ++res_.objectsCreated;
            }
            Component& c = holder->addComponent(std::move(made), desc, desc->hooks);
            pending_.push_back({&c, desc, h.contains("fields") ? &h["fields"] : nullptr, file + ": " + where + ": " + type});
            // The static cast is valid because the dynamic_cast above accepted this same object.
            state.hooks.push_back(Ref<StateHook>(static_cast<StateHook*>(&c)));
        }
    }

    // An Animator names its controller by name: a name this level does not declare (and the
    // animation service does not already hold) is a dangling reference.
    void checkAnimatorControllers() {
        // May be null when the runtime has no animation service; then only controllers declared by
        // this level count as known.
        auto* animation = rt_.findService<Animation>();
        for (auto& p : pending_) {
            if (p.type->name != "Animator") continue;
            // A type called "Animator" without a text field "controller" is passed over, which
            // also keeps the cast to std::string below valid.
            const FieldDesc* f = p.type->findField("controller");
            if (!f || f->type->kind != FieldKind::String) continue;
            const auto& name = *static_cast<const std::string*>(f->get(fieldsOf(*p.component, *p.type)));
            // An empty name means no controller was chosen, which is not a dangling reference.
            if (name.empty()) continue;
            bool known = animation && animation->controller(name);
            for (auto& a : animators_) known = known || a.name == name;
            if (!known) res_.errors.push_back(p.prefix + ".controller: dangling reference: no animation controller named \"" + name + "\"");
        }
    }

    void applyAnimators(level::SectionContext& sc) {
        auto* animation = rt_.findService<Animation>();
        if (!animation) {
            // A missing service is worth a warning only if the level declares controllers; the
            // load still succeeds.
            if (!animators_.empty()) sc.warnings.push_back("animation controllers ignored: no animation service in this runtime");
            return;
        }
        for (auto& a : animators_) {
            // The name is copied out first because the same call moves from the controller. The
            // entries of animators_ are left moved-from afterwards.
            std::string name = a.name;
            animation->addController(std::move(name), std::move(a));
        }
    }

    // Goes through all documents three times: templates, then resources, then scene objects. Names
    // of templates and resources must be unique across all documents of the load, since both are
    // found by name.
    void buildObjects() {
        std::set<std::string> templateNames;
        for (auto& d : docs_) {
            if (!d.root.contains("templates")) continue;
            const Json& list = d.root["templates"];
            if (!list.is_array()) {
                error(d.file, "\"templates\" must be a list of objects");
                continue;
            }
            for (const Json& o : list) {
                SceneObject* t = buildObject(d.file, o, &rt_.levelTemplates(), "", 0);
                if (!t) continue;
                // Listed even when its name turns out to be a duplicate, so that abandon removes
                // it with the rest.
                templateRoots_.push_back(t);
                if (!templateNames.insert(t->name()).second)
                    error(d.file, t->name() + ": duplicate template name (templates are found by name)");
            }
        }
        // Resources outlive the level: one that an earlier level already provided is kept.
        std::set<std::string> resourceNames;
        for (auto& d : docs_) {
            if (!d.root.contains("resources")) continue;
            const Json& list = d.root["resources"];
            if (!list.is_array()) {
                error(d.file, "\"resources\" must be a list of objects");
                continue;
            }
            for (const Json& o : list) {
                // An entry without a usable name skips these tests and goes on to buildObject,
                // which reports it.
                if (o.is_object() && o.contains("name") && o["name"].is_string()) {
                    const std::string name = o["name"].get<std::string>();
                    if (!resourceNames.insert(name).second) {
                        error(d.file, name + ": duplicate resource name (resources are found by name)");
                        continue;
                    }
                    // The entry is not built at all in this case, so its contents are not checked
                    // either.
                    if (rt_.resources().child(name)) continue;
                }
                // Only resources created by this load are listed, so abandoning it leaves those of
                // earlier levels in place.
                if (SceneObject* r = buildObject(d.file, o, &rt_.resources(), "", 0)) templateRoots_.push_back(r);
            }
        }
        for (auto& d : docs_) {
            if (!d.root.contains("objects")) continue;
            const Json& list = d.root["objects"];
            if (!list.is_array()) {
                error(d.file, "\"objects\" must be a list of objects");
                continue;
            }
            for (const Json& o : list) {
                // Absent counts as active, and so does anything other than false; buildObject
                // reports a value that is not a boolean.
                bool active = !o.is_object() || !o.contains("active") || o["active"] != false;
                // A null parent is what marks a scene root for buildObject.
                SceneObject* r = buildObject(d.file, o, nullptr, "", 0);
                if (r) roots_.emplace_back(r, active);
            }
        }
    }

    // Builds an object, its components (fields are read later) and its children. Scene roots
    // are kept inactive until the whole level has been checked.
    SceneObject* buildObject(const std::string& file, const Json& j, SceneObject* parent, const std::string& parentPath,
                             int depth) {
        // Names are joined into a path for messages, such as "Ship/Turret/Barrel". Faults found
        // before the object is created return null and drop its whole subtree; later ones are
        // recorded while building goes on, so that more can be reported in one run.
        const std::string at = parentPath.empty() ? "" : parentPath + "/";
        if (!j.is_object()) {
            error(file, (at.empty() ? std::string("objects") : at) + ": an object must be a JSON object, got " + level::describe(j));
            return nullptr;
        }
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            error(file, at + "<unnamed>: every object needs a non-empty \"name\"");
            return nullptr;
        }
        const std::string name = j["name"].get<std::string>();
        const std::string path = at + name;
        // '/' separates the names in a path, so a name containing it would be ambiguous.
        if (name.find('/') != std::string::npos || name == "." || name == "..") {
            error(file, path + ": an object name cannot contain '/' or be \".\" or \"..\"");
            return nullptr;
        }
        // Roots have depth 0 and the limit itself is allowed: a maxDepth of 3 permits four
        // generations. This also bounds the recursion.
        if (depth > opt_.maxDepth) {
            error(file, path + ": objects nested too deeply");
            return nullptr;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!objectKeys().count(it.key())) error(file, path + ": unknown member \"" + it.key() + "\"");

        SceneObject& o = rt_.createObject(name, parent);
        ++res_.objectsCreated;
        const bool active = !j.contains("active") || j["active"] != false;
        if (j.contains("active") && !j["active"].is_boolean()) error(file, path + ": active: expected true or false");
        // Done before the components are added. Children and templates are switched off here only
        // if the level says so.
        if (!parent || !active) o.setActive(false);  // roots: activated once the level is checked

        ReadScope scope{rt_, &o, file + ": " + path + ":", &res_.errors};
        if (j.contains("tag")) {
            if (j["tag"].is_string() && !j["tag"].get<std::string>().empty()) o.setTag(j["tag"].get<std::string>());
            else scope.fault("tag", "expected a non-empty string");
        }
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // A negative result means the layer is not known; the value is quoted as written in
            // the message.
            const int layer = level::layerOf(l, rt_);
            if (layer < 0) scope.fault("layer", "unknown layer " + l.dump());
            else o.setLayer(layer);
        }
        Vec3 position{}, scale = Vec3::one();
        Quat rotation{};
        // Each setter runs only if its value was read without fault; a member that is absent
        // leaves the new object's own value alone.
        if (j.contains("position") && level::readValue(typeOf<Vec3>(), j["position"], &position, scope, "position"))
            o.setLocalPosition(position);
        if (j.contains("rotation") && level::readValue(typeOf<Quat>(), j["rotation"], &rotation, scope, "rotation"))
            o.setLocalRotation(rotation);
        if (j.contains("scale") && level::readValue(typeOf<Vec3>(), j["scale"], &scale, scope, "scale"))
            o.setLocalScale(scale);

        if (j.contains("components")) buildComponents(file, path, j["components"], o);
        if (j.contains("children")) {
            const Json& ch = j["children"];
            if (!ch.is_array()) {
                error(file, path + ": children: expected a list of objects");
            } else {
                // The result can be ignored: a failed child has already been reported, and a built
                // one belongs to this object.
                for (const Json& c : ch) buildObject(file, c, &o, path, depth + 1);
            }
        }
        return &o;
    }

    // Adds the components in list order and queues their fields. An entry with an unusable type is
    // skipped, while an unknown member is reported and the component is still added.
    void buildComponents(const std::string& file, const std::string& path, const Json& list, SceneObject& o) {
        if (!list.is_array()) {
            error(file, path + ": components: expected a list of {\"type\": ..., \"fields\": {...}}");
            return;
        }
        for (const Json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error(file, path + ": components: each component needs a \"type\" name");
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const std::string at = path + ": " + type;
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                    error(file, at + ": unknown member \"" + it.key() + "\" (fields go inside \"fields\")");
            const TypeDesc* desc = rt_.registry().find(type);
            if (!desc) {
                error(file, at + ": unknown component type (not registered)");
                continue;
            }
            // A type can be registered without a way to create it, so it is known but cannot be
            // placed by a level.
            if (!desc->create) {
                error(file, at + ": this type cannot be placed (it has no default construction)");
                continue;
            }
            Component& comp = o.addComponent(desc->create(), desc, desc->hooks);
            if (c.contains("enabled")) {
                if (c["enabled"].is_boolean()) comp.setEnabled(c["enabled"].get<bool>());
                else error(file, at + ": enabled: expected true or false");
            }
            // A component without "fields" is queued as well, so that its required fields and
            // rules are still checked against the defaults.
            pending_.push_back({&comp, desc, c.contains("fields") ? &c["fields"] : nullptr, file + ": " + at});
        }
    }

    Runtime& rt_;
    const LevelLoadOptions& opt_;
    LevelLoadResult& res_;
    // The directory that included files must lie in; empty when includes are not possible.
    fs::path confine_;
    std::vector<fs::path> included_;
    // Not to be changed once readAnimators or buildObjects has run, because pending_ points into
    // these documents.
    std::vector<Doc> docs_;
    // Scene roots, each with the active state it is to get once the level is accepted.
    std::vector<std::pair<SceneObject*, bool>> roots_;
    // Top templates, the hooks' root object and newly built resources: what abandon must destroy
    // besides the scene roots.
    std::vector<SceneObject*> templateRoots_;
    std::vector<PendingFields> pending_;
    std::map<int, std::string> layerOwners_;
    std::map<std::string, std::set<std::string>> assetNames_;
    level::PhysicsSection physics_;
    level::InputSection input_;
    level::NavigationSection navigation_;
    level::GraphicsSection graphics_;
    std::vector<AnimatorControllerData> animators_;
    SceneObject* hooksRoot_ = nullptr;
    bool batchOpen_ = false;
    bool unreadable_ = false;
};

}  // namespace

// An empty directory means the text does not come from disk: the level loads, but each include in
// it is an error.
LevelLoadResult loadLevelText(Runtime& runtime, std::string_view text, const std::string& fileName,
                              const std::string& directory, const LevelLoadOptions& options) {
    LevelLoadResult result;
    // Declared outside the try block so that the handler can still call abandon on it and remove
    // what was built before the exception.
    Loader loader(runtime, options, result);
    try {
        loader.run(text, fileName, directory);
    } catch (const std::exception& e) {
        // A fault this loader does not describe yet; still a message, never a crash.
        result.ok = false;
        result.errors.push_back(fileName + ": could not be loaded: " + e.what());
        loader.abandon();
    }
    return result;
}

LevelLoadResult loadLevelFile(Runtime& runtime, const std::string& path, const LevelLoadOptions& options) {
    std::string text, problem;
    if (!readFileText(path, text, problem)) {
        LevelLoadResult result;
        result.errors.push_back(path + ": cannot read the level file: " + problem);
        return result;
    }
    std::error_code ec;
    // Made absolute first: a bare "a.json" has no parent path, and the empty directory would make
    // its includes fail as if there were no file on disk. Messages keep the path as the caller
    // wrote it.
    fs::path dir = fs::absolute(fs::path(path), ec).parent_path();
    return loadLevelText(runtime, text, path, dir.string(), options);
}

}  // namespace platform
