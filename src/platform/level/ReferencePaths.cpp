// Reference paths in level data: which object "A/B", "./A", "../A", {"object": ...},
// {"template": ...} or {"resource": ...} names, and which component on it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/level/ValueReaders.h"

namespace platform::level {

namespace {

// Keeps empty segments, so "A//B" gives "A", "", "B" and "A/" gives "A", "". An empty path gives
// one empty segment; the result therefore has at least one element, which lets fromRoots read
// segments[0] unchecked.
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
    // All objects that match so far are carried along, and ambiguity is judged only at the end.
    // With two siblings named "A" of which one has a child "B", "A/B" still names that single "B".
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
                // A template without a parent is the holder of a tree, not part of any path, so
                // ".." does not climb onto it. The candidate is dropped instead, and if none is
                // left the path names no object.
                if (o->parent() && !(o->parent()->isTemplate() && !o->parent()->parent())) next.push_back(o->parent());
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
    // Callers start with at least one candidate and an emptied set returns above, so front() below
    // is valid. A path of one segment skips the loop, and this test then catches two roots of the
    // same name.
    if (current.size() > 1) {
        problem = "\"" + path + "\" is ambiguous: " + std::to_string(current.size()) + " objects have that path";
        return nullptr;
    }
    return current.front();
}

// Matches the first segment against the roots' names and lets walk go on from segment 1. "." and
// ".." have no special meaning as the first segment here, so relative paths must be sorted out
// before the call.
SceneObject* fromRoots(const std::vector<SceneObject*>& roots, const std::string& path, std::string& problem) {
    auto segments = splitPath(path);
    std::vector<SceneObject*> first;
    for (SceneObject* r : roots)
        if (!r->pendingDestroy() && r->name() == segments[0]) first.push_back(r);
    // Tested before the missing-root case so that "" and "/A" are reported as an empty path, not
    // as a root with an empty name.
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

// The scene's roots without those already marked for destruction, which must not be found by a
// reference.
std::vector<SceneObject*> sceneRoots(Runtime& rt) {
    std::vector<SceneObject*> out;
    for (SceneObject* r : rt.roots())
        if (!r->pendingDestroy()) out.push_back(r);
    return out;
}

// "." and "..", or a path starting with one of them: read from the scope's own object.
bool isRelative(const std::string& path) {
    // rfind with position 0 is a prefix test. The slash is part of it, so a name such as ".hidden"
    // or "..a" counts as an ordinary root name.
    return path == "." || path.rfind("./", 0) == 0 || path == ".." || path.rfind("../", 0) == 0;
}

// What a path without a leading "." or ".." means depends on the object being read: inside a
// template it starts at that template tree, otherwise at the scene's roots.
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
        // The topmost object is only the holder, so the path's first segment names one of its
        // children.
        return fromRoots(top->children(), path, problem);
    }
    return fromRoots(sceneRoots(scope.runtime), path, problem);
}

}  // namespace

// A bare string and {"object": ...} differ inside a template: the string is looked up in the
// template's own tree, while a non-relative "object" path is looked up in the scene. Each null
// return sets problem, which callers can show as it stands.
SceneObject* resolveObject(const Json& j, const ReadScope& scope, std::string& problem) {
    if (j.is_string()) return resolvePathString(j.get<std::string>(), scope, problem);
    if (!j.is_object()) {
        problem = "a reference must be a path or an object like {\"object\": \"Root/Child\"}, got " + describe(j);
        return nullptr;
    }
    // Checked before the kinds are counted, so a misspelt "objct" is named in the message instead
    // of being reported as a missing "object".
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "object" && k != "template" && k != "resource" && k != "component" && k != "index") {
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
        // Only "object" takes relative paths. Under "template" or "resource" a leading "." is
        // compared with the root names like any other segment.
        if (isRelative(path)) return resolvePathString(path, scope, problem);
        return fromRoots(sceneRoots(scope.runtime), path, problem);
    }
    SceneObject& root =
        std::string_view(key) == "template" ? scope.runtime.levelTemplates() : scope.runtime.resources();
    SceneObject* found = fromRoots(root.children(), path, problem);
    // Puts the kind in front, as in: template "A/B" names no object.
    if (!found) problem = std::string(key) + " " + problem;
    return found;
}

// Without a "component" member, accepts decides which components fit, and a null accepts lets all
// fit. With a type named, accepts is not asked, so the result is known only to be of that type or
// derived from it.
Component* pickComponent(SceneObject& target, const Json& j, const ReadScope& scope, bool (*accepts)(const Component*),
                         std::string& problem) {
    // "index": N picks the N-th (from 0) of the fitting components, where an object has several.
    std::size_t index = 0;
    if (j.is_object() && j.contains("index")) {
        const Json& n = j["index"];
        // The sign is tested on the signed value, because -1 turned into a size_t would become a
        // huge index.
        if (!n.is_number_integer() || n.get<std::int64_t>() < 0 || n.get<std::int64_t>() > 1000000) {
            problem = "\"index\" must be a component number from 0, got " + n.dump();
            return nullptr;
        }
        index = n.get<std::size_t>();
    }
    std::string what = "component of the referenced type";
    std::string type;
    if (j.is_object() && j.contains("component")) {
        const Json& t = j["component"];
        if (!t.is_string()) {
            problem = "\"component\" must be a type name, got " + describe(t);
            return nullptr;
        }
        type = t.get<std::string>();
        if (!scope.runtime.registry().find(type)) {
            problem = "unknown component type \"" + type + "\"";
            return nullptr;
        }
        what = type + " component";
    }
    auto fits = [&](const Component& c) {
        if (type.empty()) return !accepts || accepts(&c);
        // Follows the base chain, so naming a base type also finds components of the types derived
        // from it.
        for (const TypeDesc* d = c.typeDesc(); d; d = d->base)
            if (d->name == type) return true;
        return false;
    };
    std::size_t seen = 0;
    for (auto& c : target.components()) {
        if (!fits(*c)) continue;
        // Counts fitting components only: with index 1 the first one raises seen to 1 and the
        // second is returned. If the loop runs out, seen is the total, so index 2 with two fitting
        // components reports 2 and no index 2.
        if (seen++ == index) return c.get();
    }
    if (seen == 0)
        problem = "\"" + target.path() + "\" has no " + what;
    else
        problem = "\"" + target.path() + "\" has " + std::to_string(seen) + " of that " + what + ", no index " +
                  std::to_string(index);
    return nullptr;
}

}  // namespace platform::level
