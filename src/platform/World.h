#pragma once
// The world as game components see it: the clocks, the log, the seeded generator, finding,
// creating, cloning and destroying objects, scene loads, layers and the installed services
// (the run counters are the Stats service). Reached through Component::world() and
// SceneObject::world().
//
// The host's side (install, tick, the registry, batches, scene switching internals, every
// object including templates) stays on Runtime, which game code never includes. The calls here
// are Runtime's calls of the same name and signature, forwarded (so code moves from host to game
// by writing world() for runtime()); see Runtime.h for the frame's order.
//
// One World belongs to one Runtime and lives as long as it; keep references to it only as long
// as the component that asked for it.
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Service.h"
#include "platform/Time.h"

namespace platform {

class Runtime;

class World {
public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -------------------------------------------------------------------------
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& clone(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    // Clones the component's object and returns the matching component of the copy.
    template <class T>
    T& clone(const T& component, SceneObject* parent = nullptr);
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // Moves a root object out of the level so it survives scene loads.
    void keepAlive(SceneObject& object);

    SceneObject* find(std::string_view name) const;  // active objects only
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // "Root/Child/Leaf" from the scene roots; inactive objects included.
    SceneObject* findByPath(std::string_view path) const;
    template <class T>
    T* findObjectOfType() const;  // active objects only
    template <class T>
    std::vector<T*> findObjectsOfType() const;           // active objects only
    SceneObject* mainCamera() const;                     // first active object tagged "MainCamera"
    SceneObject* resource(std::string_view name) const;  // resource, then level template

    // --- clocks, log, generator, tables --------------------------------------------------
    Time& time() { return *time_; }
    const Time& time() const { return *time_; }
    Random& random() { return *random_; }
    Log& log() { return *log_; }
    AssetTable& assets() { return *assets_; }
    LayerTable& layers() { return *layers_; }
    const LayerTable& layers() const { return *layers_; }

    // --- scenes --------------------------------------------------------------------------
    // Requests a load at the end of the frame; unknown names and indices are refused with a log
    // line and false.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    const std::string& activeSceneName() const;
    int activeSceneIndex() const;
    void quit();

    // --- services ------------------------------------------------------------------------
    template <class S>
    S* findService() const;
    template <class S>
    S& service() const;

private:
    friend class Runtime;
    explicit World(Runtime& runtime);
    // Where a component's copy sits in its cloned object (being removed or undescribed
    // components are not copied).
    static std::size_t copiedIndexOf(const Component& component);
    static bool findable(const Component& c) {
        return !c.pendingRemoval() && c.object().activeInHierarchy() && !c.object().pendingDestroy();
    }

    Runtime& runtime_;
    // The runtime's own members, so the per-frame reads stay inline.
    Time* time_;
    Random* random_;
    Log* log_;
    AssetTable* assets_;
    LayerTable* layers_;
    const std::vector<Component*>* components_;  // creation order
    const std::vector<Service*>* serviceBySlot_;
};

template <class T>
T* World::findObjectOfType() const {
    for (auto* c : *components_)
        if (findable(*c))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    for (auto* c : *components_)
        if (findable(*c))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T& World::clone(const T& component, SceneObject* parent) {
    const std::size_t index = copiedIndexOf(component);
    SceneObject& copy = clone(component.object(), parent);
    assert(index < copy.components().size() && "the component cannot be copied");
    return *static_cast<T*>(copy.components()[index].get());
}

template <class S>
S* World::findService() const {
    const std::size_t slot = detail::serviceSlot<S>();
    return slot < serviceBySlot_->size() ? static_cast<S*>((*serviceBySlot_)[slot]) : nullptr;
}

template <class S>
S& World::service() const {
    S* s = findService<S>();
    assert(s && "service not installed in this runtime");
    return *s;
}

}  // namespace platform
