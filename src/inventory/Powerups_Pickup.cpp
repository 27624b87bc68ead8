/*
 * Presents a powerup in the level and turns the player's touch into a credit. The label is built
 * once at start and then turned by a routine that runs until the label is gone. On touch the
 * pickup passes itself to the manager, which picks the parameters for the kind, and the feedback
 * follows before the object is switched off.
 */
#include "inventory/Powerups_Pickup.h"

#include "hud/gc_PlayerDialoguesManager.h"
#include "inventory/PowerupsManager.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Ui.h"
#include "world/PickupMessage.h"

namespace Corvane {

void Powerups_Pickup::onCreate() { PickupMessagesContainer = world().find("PickupMessagesContainer"); }

void Powerups_Pickup::onStart() {
    if (auto* collider = object().getComponent<platform::Collider>()) collider->setTrigger(true);
    // SetChildUI has to precede SetLookAt: it stores PickupHUD, and the routine ends at once when
    // that is empty.
    SetChildUI();
    startRoutine(SetLookAt());
}

void Powerups_Pickup::SetChildUI() {
    platform::SceneObject* label = object().child("PickupHUD");
    PickupHUD = label;
    if (!label) return;
    if (auto* text = label->getComponentInChildren<platform::Text>(true))
        text->text = std::string("Pickup\n") + enumName(_PowerupType);
    if (platform::SceneObject* iconObject = object().findChild("PickupHUD/Container/Icon"))
        if (auto* icon = iconObject->getComponent<platform::Image>())
            if (const PowerupsManager* manager = PowerupsManager::Instance.get())
                icon->sprite = manager->iconOf(_PowerupType);
    // The sign is flipped relative to the present scale, so a second call would undo the
    // mirroring: 1 becomes -1, then 1 again.
    platform::Vec3 scale = label->localScale();
    scale.x = -scale.x;
    label->setLocalScale(scale);
}

platform::Routine Powerups_Pickup::SetLookAt() {
    for (;;) {
        platform::SceneObject* label = PickupHUD.get();
        if (!label) co_return;
        // A frame without a main camera is skipped rather than ending the routine, so the label
        // starts turning once there is one.
        if (const platform::SceneObject* camera = world().mainCamera()) label->lookAt(camera->position());
        co_await platform::nextFrame();
    }
}

void Powerups_Pickup::onTriggerEnter(platform::Collider& other) {
    // The activeSelf check stops a second player collider entering in the same step from crediting
    // the powerup twice, since the first entry has already deactivated the object.
    if (!other.object().compareTag("Player") || !object().activeSelf()) return;
    if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->InitializePowerup(_PowerupType, *this);
    ShowPickupMessage();
    if (pickupSound)
        if (auto* audio = world().findService<platform::Audio>())
            audio->playClipAtPoint(pickupSound, object().position());
    if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.get())
        dialogues->PlayDialogueClip(DialogueType::Pickup);
    object().setActive(false);
}

void Powerups_Pickup::ShowPickupMessage() {
    showPickupMessage(world(), PickupTextPrefab, PickupMessagesContainer,
                      std::string("Picked ") + enumName(_PowerupType));
}

}  // namespace Corvane
