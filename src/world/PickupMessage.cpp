/*
 * Clones the text template under the HUD container, fills in its label and schedules its removal
 * in the same call, so callers have nothing to clean up.
 */
#include "world/PickupMessage.h"

#include "platform/World.h"
#include "platform/ui/Ui.h"

namespace Corvane {

platform::SceneObject* showPickupMessage(platform::World& world, const platform::Ref<platform::SceneObject>& textPrefab,
                                         const platform::Ref<platform::SceneObject>& container,
                                         const std::string& text) {
    platform::SceneObject* prefab = textPrefab.get();
    platform::SceneObject* parent = container.get();
    if (!prefab || !parent) return nullptr;
    platform::SceneObject& copy = world.clone(*prefab, parent);
    if (auto* label = copy.getComponentInChildren<platform::Text>(true)) label->text = text;
    copy.setLocalPosition({});
    copy.setLocalScale(platform::Vec3::one());
    copy.setLocalRotation(platform::Quat::identity());
    world.destroy(copy, kPickupMessageSeconds);
    // The copy dies when the delay above runs out, so the pointer must not be kept past that.
    return &copy;
}

}  // namespace Corvane
