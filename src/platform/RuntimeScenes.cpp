// Runtime: scene loads from the catalogue, and the unload of everything not kept alive.
#include "platform/Runtime.h"

namespace platform {

bool Runtime::loadScene(std::string_view name) {
    return requestLoad(catalogue_.byName(name), [&] { return "Scene \"" + std::string(name) + "\""; });
}

bool Runtime::loadScene(int buildIndex) {
    return requestLoad(catalogue_.byIndex(buildIndex), [&] { return "Scene index " + std::to_string(buildIndex); });
}

// Only holds the entry, so true means accepted, not built, and a later request replaces one still
// waiting. describe runs only on refusal, so an accepted load builds no text.
bool Runtime::requestLoad(const SceneEntry* entry, const std::function<std::string()>& describe) {
    if (!entry) {
        log_.warning(describe() + " is not in the scene catalogue; not loaded");
        return false;
    }
    pendingLoad_ = entry;
    return true;
}

void Runtime::unloadLevel() {
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
        if (!o->parent_ && !o->keepAlive_) doomed.push_back(o.get());
    for (auto* ch : levelTemplates_->children_) doomed.push_back(ch);
    // All are marked before the first is destroyed, so code run by one destruction already sees
    // the others as on their way out.
    for (auto* o : doomed) o->pendingDestroy_ = true;
    for (auto* o : doomed) destroyNow(*o);
    // Timed destroys of what was unloaded are void; those of keep-alive objects still stand.
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return !d.object && !d.component; });
    compact();
}

bool Runtime::loadSceneNow(const SceneEntry& entry) {
    // entry may point into the catalogue, whose list can change while the unload or the builder
    // runs.
    SceneEntry copy = entry;
    // Cleared before the unload, so a request made by its hooks or by the builder stays held for
    // later.
    pendingLoad_ = nullptr;
    unloadLevel();
    activeScene_ = copy;
    ++sceneLoads_;
    if (!sceneBuilder_) return true;
    bool ok = sceneBuilder_(*this, copy);
    if (!ok) log_.error("Scene \"" + copy.name + "\" could not be built");
    return ok;
}

void Runtime::performSceneLoad() {
    const SceneEntry* e = pendingLoad_;
    pendingLoad_ = nullptr;
    if (e) loadSceneNow(*e);
}

}  // namespace platform
