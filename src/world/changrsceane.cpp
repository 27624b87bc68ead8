/*
 * Acts on trigger entry alone: the entering object's tag decides whether the scene load is
 * requested.
 */
#include "world/changrsceane.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"

namespace Corvane {

void changrsceane::onTriggerEnter(platform::Collider& other) {
    if (other.object().compareTag("Player")) world().loadScene(LoadLevel);
}

}  // namespace Corvane
