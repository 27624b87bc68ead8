/*
 * Reads the scene catalogue into a SceneCatalogue and supplies the builder that later loads a
 * chosen entry's level file. A fault in the document as a whole ends the parse, while a fault in
 * one scene is reported and the next scene is still read. Messages are appended to the caller's
 * list, starting with the file name.
 */
#include "platform/level/Catalogue.h"

#include <filesystem>
#include <functional>

#include "platform/json/JsonParsePath.h"
#include "platform/level/FileText.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/ValueReader.h"

namespace platform {

namespace fs = std::filesystem;
using level::Json;

// False does not mean `out` is unchanged: scenes that passed their checks have already been added.
bool parseCatalogue(std::string_view text, const std::string& fileName, SceneCatalogue& out,
                    std::vector<std::string>& errors) {
    // The list may hold messages from earlier calls, so success is judged by whether it grew.
    const std::size_t before = errors.size();
    Json root;
    json::ParsePath<Json> path;
    path.maxDepth = level::kMaxJsonNesting;
    // Parsing goes on after a duplicate key, but the message added here still makes the final
    // result false.
    path.onDuplicateKey = [&](const std::vector<json::PathStep>& object, const std::string& key) {
        const std::string at = json::pathText(object);
        errors.push_back(fileName + ": " + (at.empty() ? "" : at + ": ") + "duplicate key \"" + key + "\"");
    };
    try {
        // Passed by reference because the parser keeps its own copy of a callback, and the count
        // of unreported duplicates is read from `path` afterwards.
        root = Json::parse(text.begin(), text.end(), std::ref(path));
    } catch (const json::NestedTooDeeply& e) {
        errors.push_back(fileName + ": " + e.what());
        return false;
    } catch (const Json::exception& e) {
        errors.push_back(fileName + ": not valid JSON: " + e.what());
        return false;
    }
    if (std::size_t more = path.unreportedDuplicates())
        errors.push_back(fileName + ": " + std::to_string(more) + " more duplicate keys");
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
        errors.push_back(fileName + ": expected {\"scenes\": [{\"name\": ..., \"buildIndex\": ..., \"file\": ...}]}");
        return false;
    }
    const Json& scenes = root["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Json& s = scenes[i];
        const std::string at = fileName + ": scenes[" + std::to_string(i) + "]: ";
        // Each contains() must come before its lookup: `s` is const, and operator[] on a const
        // object requires the key to exist.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty() ||
            !s.contains("file") || !s["file"].is_string() || s["file"].get<std::string>().empty()) {
            errors.push_back(at + "a scene needs a \"name\" and a \"file\"");
            continue;
        }
        SceneEntry e;
        e.name = s["name"].get<std::string>();
        e.file = s["file"].get<std::string>();
        if (s.contains("buildIndex")) {
            const Json& b = s["buildIndex"];
            // An unsigned number above the signed 64-bit range converts to a negative one and is
            // refused too: 18446744073709551615 becomes -1. The upper limit keeps the later
            // conversion to int exact.
            if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 100000) {
                errors.push_back(at + "buildIndex: expected a non-negative integer");
                continue;
            }
            e.buildIndex = b.get<int>();
        }
        fs::path p(e.file);
        bool escapes = p.is_absolute();
        // Normalising folds inner steps first, so "a/../b.json" becomes "b.json" and passes, while
        // "a/../../b.json" becomes "../b.json" and is refused.
        for (const auto& part : p.lexically_normal()) escapes = escapes || part == "..";
        if (escapes) {
            errors.push_back(at + "file \"" + e.file + "\" must be inside the catalogue's folder");
            continue;
        }
        // Copied before the entry is moved into add(), since the message below still needs them.
        const std::string name = e.name;
        const int index = e.buildIndex;
        if (!out.add(std::move(e)))
            errors.push_back(at + "duplicate scene name \"" + name + "\" or build index " + std::to_string(index));
    }
    return errors.size() == before;
}

bool loadCatalogueFile(const std::string& path, SceneCatalogue& out, std::vector<std::string>& errors) {
    std::string text, problem;
    if (!level::readFileText(path, text, problem)) {
        errors.push_back(path + ": cannot read the scene catalogue: " + problem);
        return false;
    }
    return parseCatalogue(text, path, out, errors);
}

// Catalogue entries from parseCatalogue are relative, so the absolute case serves entries built in
// other ways.
std::string sceneFilePath(const std::string& catalogueDir, const SceneEntry& entry) {
    fs::path p(entry.file);
    if (p.is_absolute() || catalogueDir.empty()) return p.string();
    return (fs::path(catalogueDir) / p).string();
}

Runtime::SceneBuilder levelSceneBuilder(std::string catalogueDir,
                                        std::function<void(const SceneEntry&, const LevelLoadResult&)> report) {
    // The folder and callback are moved into the lambda, which outlives this call. `report` also
    // sees failed loads, before the result goes back to the runtime.
    return [dir = std::move(catalogueDir), report = std::move(report)](Runtime& rt, const SceneEntry& e) {
        LevelLoadResult res = loadLevelFile(rt, sceneFilePath(dir, e));
        if (report) report(e, res);
        return res.ok;
    };
}

}  // namespace platform
