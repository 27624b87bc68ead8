/*
 * Drives the main menu's buttons: a click starts a fade or a panel animation and plays a sound,
 * and a hover swaps the help line. The target scenes, animations and texts come from fields, so
 * the code holds just the button names that hoverTextFor matches.
 */
#include "menus/MainMenuController.h"

#include <utility>

#include "menus/MainMenuAudioManager.h"
#include "menus/MenuScene.h"
#include "platform/World.h"

namespace Corvane {

void MainMenuController::onStart() {
    startMenuScene(*this);
    ToggleCursor();
}

// HideCursor is inverted here because the UI service takes visibility; without that service the
// cursor is left alone.
void MainMenuController::ToggleCursor() {
    if (auto* ui = world().findService<platform::Ui>()) ui->setCursorVisible(!HideCursor);
}

void MainMenuController::SceneSelect() {
    fadeToScene(*this, 1.0f, SceneSelectName);
    playMenuSound(ButtonClickSFX);
}

void MainMenuController::ShopSelect() {
    fadeToScene(*this, 1.0f, ShopSelectName);
    playMenuSound(ButtonClickSFX);
}

// Names must match the table exactly, case included. The result points into this component's own
// fields, so it must not be kept beyond the component's life.
const std::string* MainMenuController::hoverTextFor(const std::string& ButtonName) const {
    const std::pair<const char*, const std::string*> table[] = {
        {"Start", &StartBtnHoverText},         {"Load", &LoadBtnHoverText},
        {"Shop", &ShopBtnHoverText},           {"Options", &OptionsBtnHoverText},
        {"Quit", &QuitBtnHoverText},           {"Load Slot", &LoadSlotBtnHoverText},
        {"Texture Quality", &TextureQualityText}, {"Anti Aliasing", &AntiAliasingText},
        {"Shadows", &ShadowsText},             {"VSync", &VSyncText},
        {"Resolution", &ResolutionText},
    };
    for (const auto& [name, text] : table)
        if (ButtonName == name) return text;
    return nullptr;
}

void MainMenuController::OnHoverChangeText(std::string ButtonName) {
    // An unknown name leaves the previous help text standing.
    if (const std::string* text = hoverTextFor(ButtonName); text && ButtonInfoText) ButtonInfoText->text = *text;
    playMenuSound(ButtonHoverSFX);
}

void MainMenuController::ToggleOptionsMenu(bool open) {
    if (_animator) _animator->play(open ? OptionsMenu_OpenAnimation : OptionsMenu_CloseAnimation);
    playMenuSound(ButtonClickSFX);
}

void MainMenuController::ToggleLoadMenu(bool open) {
    if (_animator) _animator->play(open ? LoadMenu_OpenAnimation : LoadMenu_CloseAnimation);
    playMenuSound(ButtonClickSFX);
}

void MainMenuController::SetInputButton(platform::SceneObject* Btn) {
    startRoutine(SelectButtonInUI(platform::Ref<platform::SceneObject>(Btn)));
}

platform::Routine MainMenuController::SelectButtonInUI(platform::Ref<platform::SceneObject> Btn) {
    co_await platform::waitSeconds(0.5);
    // The button may have been destroyed during the wait, so the handle is checked before use.
    if (!Btn) co_return;
    // Found even while a fade has it disabled.
    if (auto* events = world().findObjectOfType<platform::EventSystem>()) events->setSelected(Btn.get());
}

void MainMenuController::ExitApplication() {
    world().quit();
    playMenuSound(ButtonClickSFX);
}

}  // namespace Corvane
