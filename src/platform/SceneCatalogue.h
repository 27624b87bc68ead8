#pragma once
// The scenes that can be loaded: name, build index and level file. Scene names come from stored
// data, so a name is only ever looked up here; it never becomes a path by itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SceneEntry {
    std::string name;
    int buildIndex = -1;
    std::string file;  // level file, relative to the catalogue's folder or absolute
};

class SceneCatalogue {
public:
    // Refuses (returns false) a duplicate name or index.
    bool add(SceneEntry entry);
    const SceneEntry* byName(std::string_view name) const;
    const SceneEntry* byIndex(int index) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace platform
