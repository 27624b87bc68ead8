#pragma once
// The short "Picked ..." line a pickup shows on the HUD: a copy of the designer's text template
// under "PickupMessagesContainer" (zero local position and rotation, unit scale), removed 1 s
// (scaled) later. Without a template or a container nothing is shown.
#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace platform {
class World;
}

namespace Corvane {

inline constexpr float kPickupMessageSeconds = 1.0f;

// Returns the copy, or null when nothing was shown.
platform::SceneObject* showPickupMessage(platform::World& world, const platform::Ref<platform::SceneObject>& textPrefab,
                                         const platform::Ref<platform::SceneObject>& container,
                                         const std::string& text);

}  // namespace Corvane
