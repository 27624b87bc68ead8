#pragma once
// MainMenuController: the main menu screen: the help line that follows the hovered button, the
// options and load panels, the way to the scene selection and the shop, and quitting.
//
// Lifecycle:
// - onStart: the common menu start (fader fading in, audio manager), then ToggleCursor.
// Every other operation is bound to buttons and hover events by the screen designer.
// SelectButtonInUI waits 0.5 s on this component before it selects the button, so pad and
// keyboard navigation start from it once the panel's animation has moved it into place.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class MainMenuController : public platform::Component {
public:
    platform::Ref<platform::Text> ButtonInfoText;
    std::string StartBtnHoverText, LoadBtnHoverText, ShopBtnHoverText, OptionsBtnHoverText, QuitBtnHoverText,
        LoadSlotBtnHoverText, TextureQualityText, AntiAliasingText, ShadowsText, VSyncText, ResolutionText;
    platform::Ref<platform::Animator> _animator;
    std::string OptionsMenu_OpenAnimation, OptionsMenu_CloseAnimation, LoadMenu_OpenAnimation,
        LoadMenu_CloseAnimation;
    std::string SceneSelectName, ShopSelectName;
    std::string ButtonClickSFX = "Button Click";
    std::string ButtonHoverSFX = "Button Hover";
    bool HideCursor = false;

    void ToggleCursor();
    void SceneSelect();
    void ShopSelect();
    // Shows the help text of one of the eleven button names; every name plays the hover sound.
    void OnHoverChangeText(std::string ButtonName);
    void ToggleOptionsMenu(bool open);
    void ToggleLoadMenu(bool open);
    void SetInputButton(platform::SceneObject* Btn);
    platform::Routine SelectButtonInUI(platform::Ref<platform::SceneObject> Btn);
    void ExitApplication();

    // The help text field of a hovered button name, or null for any other name.
    const std::string* hoverTextFor(const std::string& ButtonName) const;

    void onStart() override;

    PLATFORM_TYPE(MainMenuController) {
        FIELD(ButtonInfoText);
        FIELD(StartBtnHoverText);
        FIELD(LoadBtnHoverText);
        FIELD(ShopBtnHoverText);
        FIELD(OptionsBtnHoverText);
        FIELD(QuitBtnHoverText);
        FIELD(LoadSlotBtnHoverText);
        FIELD(TextureQualityText);
        FIELD(AntiAliasingText);
        FIELD(ShadowsText);
        FIELD(VSyncText);
        FIELD(ResolutionText);
        FIELD(_animator);
        FIELD(OptionsMenu_OpenAnimation);
        FIELD(OptionsMenu_CloseAnimation);
        FIELD(LoadMenu_OpenAnimation);
        FIELD(LoadMenu_CloseAnimation);
        FIELD(SceneSelectName);
        FIELD(ShopSelectName);
        FIELD(ButtonClickSFX);
        FIELD(ButtonHoverSFX);
        FIELD(HideCursor);
        OPERATION(SceneSelect);
        OPERATION(ShopSelect);
        OPERATION(OnHoverChangeText);
        OPERATION(ToggleOptionsMenu);
        OPERATION(ToggleLoadMenu);
        OPERATION(SetInputButton);
        OPERATION(ExitApplication);
    }
};

}  // namespace Corvane
