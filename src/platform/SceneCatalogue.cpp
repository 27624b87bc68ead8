/*
 * Finds loadable scenes by linear scan; a returned pointer holds only until the list next changes.
 */
#include "platform/SceneCatalogue.h"

namespace platform {

bool SceneCatalogue::add(SceneEntry entry) {
    // A negative build index counts as none, so several entries may share -1.
    if (byName(entry.name) || (entry.buildIndex >= 0 && byIndex(entry.buildIndex))) return false;
    entries_.push_back(std::move(entry));
    return true;
}

const SceneEntry* SceneCatalogue::byName(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* SceneCatalogue::byIndex(int index) const {
    for (auto& e : entries_)
        if (e.buildIndex == index) return &e;
    return nullptr;
}

}  // namespace platform
