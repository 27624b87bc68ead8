/*
 * Switches between the gameplay HUD and the save, pause and load screens, and holds the game still
 * while one is up. Opening the save or pause screen goes through freeze, and CloseGameplayUI
 * undoes it. The load screen is reached from an already frozen state, so its two handlers only
 * swap screens. isOpen is shared with SaveTrigger, which ignores the interaction input while it is
 * set.
 */
#include "persistence/SaveUIController.h"

#include "persistence/LoadSlotsHelper.h"
#include "persistence/SaveKeys.h"
#include "platform/World.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/store/Preferences.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

namespace {

void show(const platform::Ref<platform::SceneObject>& screen, bool shown) {
    if (platform::SceneObject* o = screen.get()) o->setActive(shown);
}

}  // namespace

void SaveUIController::onCreate() { Instance.set(*this); }

void SaveUIController::onDestroy() { Instance.clear(*this); }

void SaveUIController::onStart() { fPSController = CorvaneFPSController::Instance.get(); }

void SaveUIController::onFrame() {
    // While a screen is open the pause input is ignored; it does not close the screen.
    if (isOpen) return;
    const CorvaneFPSController* player = fPSController.get();
    if (player && player->Inputs.pauseInput) OpenPauseMenuUI();
}

// Uses the player found at start; without a player or a capsule the screens still work and this
// step is skipped.
void SaveUIController::setCapsuleEnabled(bool enabled) {
    const CorvaneFPSController* player = fPSController.get();
    if (!player) return;
    if (auto* capsule = player->object().getComponent<platform::CharacterCapsule>()) capsule->setEnabled(enabled);
}

void SaveUIController::freeze() {
    world().time().setScale(kFrozenTimeScale);
    show(CorvaneFPSUI, false);
    setCapsuleEnabled(false);
    isOpen = true;
}

void SaveUIController::OpenSaveUI() {
    show(SaveUI, true);
    freeze();
}

void SaveUIController::OpenPauseMenuUI() {
    show(SaveUI, false);
    show(PauseMenuUI, true);
    freeze();
}

void SaveUIController::OnClick_LoadGame() {
    show(CorvaneFPSUI, false);
    show(PauseMenuUI, false);
    show(SaveUI, false);
    show(LoadUI, true);
    // A slot button loads its message at its own start, so a game saved since then would show the
    // old text without this refresh.
    if (platform::SceneObject* screen = LoadUI.get())
        for (LoadSlotsHelper* slot : screen->getComponentsInChildren<LoadSlotsHelper>(true)) slot->RefreshUI();
}

void SaveUIController::OnClick_CloseLoadGame() {
    show(CorvaneFPSUI, false);
    show(PauseMenuUI, true);
    show(SaveUI, false);
    show(LoadUI, false);
}

void SaveUIController::CloseGameplayUI() {
    world().time().setScale(1.0f);
    setCapsuleEnabled(true);
    show(SaveUI, false);
    show(PauseMenuUI, false);
    show(LoadUI, false);
    show(CorvaneFPSUI, true);
    isOpen = false;
}

void SaveUIController::OnClick_MainMenu() {
    if (!world().loadScene(MainMenuSceneName)) return;  // refused and logged: stay where we are
    // Time is restored only once the scene change is accepted; after a refusal the menu stays open
    // and frozen.
    world().time().setScale(1.0f);
    // Dropping the resume key keeps the next enabled player from restoring this slot by itself.
    // The slot's record stays, and clicking its load button sets the key again.
    if (auto* prefs = world().findService<platform::Preferences>()) prefs->deleteKey(SaveKeys::kLastSavedKey);
}

}  // namespace Corvane
