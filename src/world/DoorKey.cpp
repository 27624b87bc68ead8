/*
 * Lets the player take a key lying in a trigger zone and clears needsKey on the doors it lists.
 * onTriggerStay drives both the prompt and the pickup, while hasPicked stops further pickups from
 * the zone and keeps the prompt hidden once the key is taken. Initialize has to find the prompt
 * objects before they can be shown; those it does not find are skipped.
 */
#include "world/DoorKey.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

void DoorKey::onCreate() { Initialize(); }

void DoorKey::Initialize() {
    platform::World& w = world();
    if (auto* icon = w.find("InteractionIcon")) InteractionIcon = icon->getComponent<platform::CanvasGroup>();
    if (auto* text = w.find("InteractionText")) InteractionTextComponent = text->getComponent<platform::Text>();
    _cpm = w.findObjectOfType<CrosshairProceduralCorvane>();
    if (auto* own = object().getComponent<platform::Collider>()) own->setTrigger(true);
    if (auto* stats = w.findService<platform::Stats>()) stats->declare(kKeysTakenCounter);
}

void DoorKey::onTriggerStay(platform::Collider& other) {
    if (!other.object().compareTag("Player") || hasPicked) return;
    const CorvaneFPSController* player = CorvaneFPSController::Instance.get();
    if ((player && player->Inputs.interactionInput) || autoPickup) PickupKey();
    // Also reached right after a pickup; hasPicked is set by then, so this call hides the prompt
    // instead of showing it again.
    ToggleInteractionText(true);
}

void DoorKey::onTriggerLeave(platform::Collider& /*other*/) { ToggleInteractionText(false); }

void DoorKey::PickupKey() {
    // Groups of doors do not share needsKey, so each door to be unlocked has to be in this list
    // itself.
    for (const auto& door : CorrespondingSwitches)
        if (DoorAction* d = door.get()) d->needsKey = false;
    if (pickupSound)
        if (auto* audio = world().findService<platform::Audio>())
            audio->playClipAtPoint(pickupSound, object().position());
    if (auto* stats = world().findService<platform::Stats>()) stats->add(kKeysTakenCounter);
    OnPickup.invoke();
    ToggleInteractionText(false);
    // Set before the object is destroyed, so that the call in onTriggerStay that follows sees the
    // key as taken.
    hasPicked = true;
    object().destroy();
}

void DoorKey::ToggleInteractionText(bool show) {
    const bool visible = show && !hasPicked;
    if (auto* icon = InteractionIcon.get()) icon->setAlpha(visible ? 1.0f : 0.0f);
    if (auto* crosshair = _cpm.get()) crosshair->disableCrosshair = visible;
    if (visible)
        if (auto* text = InteractionTextComponent.get()) text->text = InteractionText;
}

void DoorKey::onFrame() {
    // The step is not scaled by frame time: 5 degrees per frame at 60 frames per second makes 300
    // degrees per second.
    if (rotateKey) object().rotateLocal({0.0f, rotateSpeed, 0.0f});
}

}  // namespace Corvane
