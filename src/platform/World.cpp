/*
 * Passes object, lookup and scene calls straight to the Runtime, while clocks, log, tables and
 * services are read through pointers set once in the constructor. The one piece of logic here is
 * copiedIndexOf, which the component form of clone uses to find the copy's matching component.
 */
#include "platform/World.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

// Takes the addresses of the vectors themselves, not of their elements, so components and services
// added later are visible and growth of the vectors does no harm.
World::World(Runtime& runtime)
    : runtime_(runtime),
      time_(&runtime.time_),
      random_(&runtime.random_),
      log_(&runtime.log_),
      assets_(&runtime.assets_),
      layers_(&runtime.layers_),
      components_(&runtime.components_),
      serviceBySlot_(&runtime.serviceBySlot_) {}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    return runtime_.createObject(std::move(name), parent);
}

SceneObject& World::clone(const SceneObject& original, SceneObject* parent) { return runtime_.clone(original, parent); }

SceneObject& World::clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    return runtime_.clone(original, position, rotation, parent);
}

// Counts the components before this one that would be copied. With a described, an undescribed and
// another described component, all creatable, the third gets index 1, not 2. The clone template
// casts whatever sits at that index without a type check, so this filter must match what the
// runtime's clone copies.
std::size_t World::copiedIndexOf(const Component& component) {
    std::size_t index = 0;
    for (auto& c : component.object().components()) {
        if (c.get() == &component) break;
        if (!c->pendingRemoval() && c->typeDesc() && c->typeDesc()->create) ++index;
    }
    return index;
}

void World::destroy(SceneObject& object, float delay) { runtime_.destroy(object, delay); }
void World::destroy(Component& component, float delay) { runtime_.destroy(component, delay); }
void World::keepAlive(SceneObject& object) { runtime_.keepAlive(object); }

SceneObject* World::find(std::string_view name) const { return runtime_.find(name); }
SceneObject* World::findWithTag(std::string_view tag) const { return runtime_.findWithTag(tag); }
std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const { return runtime_.findAllWithTag(tag); }
SceneObject* World::findByPath(std::string_view path) const { return runtime_.findByPath(path); }
SceneObject* World::mainCamera() const { return runtime_.mainCamera(); }
SceneObject* World::resource(std::string_view name) const { return runtime_.resource(name); }

bool World::loadScene(std::string_view name) { return runtime_.loadScene(name); }
bool World::loadScene(int buildIndex) { return runtime_.loadScene(buildIndex); }
const std::string& World::activeSceneName() const { return runtime_.activeSceneName(); }
int World::activeSceneIndex() const { return runtime_.activeSceneIndex(); }
void World::quit() { runtime_.quit(); }

}  // namespace platform
