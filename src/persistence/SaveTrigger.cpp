/*
 * Connects a volume in the level to the save screen and to the level's resume events. The trigger
 * callbacks set _canInteract and the prompt, and onFrame polls that flag together with the
 * player's input to open the screen. PlayerSaver calls InvokeResumeEvents separately, after a
 * restore.
 */
#include "persistence/SaveTrigger.h"

#include "persistence/SaveUIController.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

void SaveTrigger::onStart() {
    if (auto* own = object().getComponent<platform::Collider>()) own->setTrigger(true);
    if (auto* icon = world().find("InteractionIcon")) InteractionIcon = icon->getComponent<platform::CanvasGroup>();
    if (auto* text = world().find("InteractionText")) InteractionTextComponent = text->getComponent<platform::Text>();
    _cpm = world().findObjectOfType<CrosshairProceduralCorvane>();
}

void SaveTrigger::onTriggerStay(platform::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    _canInteract = true;
    ToggleInteractionText(true);
}

void SaveTrigger::onTriggerLeave(platform::Collider& /*other*/) {
    _canInteract = false;
    ToggleInteractionText(false);
}

// The icon gates the whole prompt: without it the crosshair and the text are left alone too,
// though _canInteract still lets the input open the screen.
void SaveTrigger::ToggleInteractionText(bool showText) {
    platform::CanvasGroup* icon = InteractionIcon.get();
    if (!icon) return;
    icon->setAlpha(showText ? 1.0f : 0.0f);
    if (auto* crosshair = _cpm.get()) crosshair->disableCrosshair = showText;
    if (showText)
        if (auto* text = InteractionTextComponent.get()) text->text = kPromptText;
}

void SaveTrigger::onFrame() {
    if (!_canInteract) return;
    SaveUIController* screens = SaveUIController::Instance.get();
    if (screens && screens->isOpen) return;
    const CorvaneFPSController* player = CorvaneFPSController::Instance.get();
    if (player && player->Inputs.interactionInput) OpenSaveUIFromTrigger();
}

void SaveTrigger::OpenSaveUIFromTrigger() {
    SaveUIController* screens = SaveUIController::Instance.get();
    if (!screens) return;
    screens->OpenSaveUI();
    // Setting the message after opening is in time, since the slot buttons read it when clicked.
    screens->ProgressMessage = ProgressMessage;
}

// Goes one step back, not down the chain: if C lists B and B lists A, resuming at C runs B then C.
// For A to run as well, C must list it itself.
void SaveTrigger::InvokeResumeEvents() {
    for (const auto& previous : PreviousSaveTriggers)
        if (const SaveTrigger* p = previous.get()) p->OnResumeFromHere.invoke();
    OnResumeFromHere.invoke();
}

}  // namespace Corvane
