/*
 * Hands a throwable to the handler once, on the player's touch, then plays its sound and removes
 * the pickup.
 */
#include "inventory/ThrowableItem_Pickup.h"

#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "world/ThrowablesHandler.h"

namespace Corvane {

void ThrowableItem_Pickup::onTriggerEnter(platform::Collider& other) {
    if (other.object().compareTag("Player")) AddItemToThrowablesHandler();
}

void ThrowableItem_Pickup::AddItemToThrowablesHandler() {
    if (isAdded) return;
    // Set before anything is handed over, so a further call stops at the check above even while
    // the object still exists.
    isAdded = true;
    if (ThrowablesHandler* handler = ThrowablesHandler::Instance.get()) handler->AddItemOnPickup(itemName);
    if (pickupSound)
        if (auto* audio = world().findService<platform::Audio>())
            audio->playClipAtPoint(pickupSound, object().position());
    object().destroy();
}

}  // namespace Corvane
