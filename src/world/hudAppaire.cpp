/*
 * Routes trigger entry and exit into one helper, which filters on the player tag and switches the
 * image; without an image, both do nothing.
 */
#include "world/hudAppaire.h"

#include "platform/SceneObject.h"
#include "platform/physics/Colliders.h"

namespace Corvane {

void hudAppaire::onTriggerEnter(platform::Collider& other) { show(other, true); }

void hudAppaire::onTriggerLeave(platform::Collider& other) { show(other, false); }

void hudAppaire::show(platform::Collider& other, bool shown) {
    if (!other.object().compareTag("Player")) return;
    if (platform::Image* image = customImage.get()) image->setEnabled(shown);
}

}  // namespace Corvane
