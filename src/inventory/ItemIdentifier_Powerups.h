#pragma once
// ItemIdentifier_Powerups: a powerup button of the inventory's powerups tab (one per kind held).
// The screen designer binds the button's click to OnItemSelect.
//
// "Disabled" is the button's interactable flag off and the canvas group (on the same object) at
// alpha 0.2; enabled is interactable at alpha 1. The button is disabled while isActive.
//
// Lifecycle:
// - onStart: finds the powerups manager; SetUI.
// - onFrame: the disabled look follows isActive.
#include "SharedTypes.h"
#include "inventory/ItemButton.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class PowerupsManager;

class ItemIdentifier_Powerups : public platform::Component {
public:
    PowerupType _PowerupType = PowerupType::Healthkit;
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::Text> powerupsCountText;
    platform::Ref<PowerupsManager> _PowerupsManager;  // found at start; not declared (it lives above)
    bool isActive = false;  // the kind is in effect (or was just used); the button is disabled

    // The icon and the count of the manager's record of _PowerupType.
    void SetUI();
    // The count text shows `count`.
    void ShowCount(int count);
    // isActive, then one of the kind is used.
    void OnItemSelect();

    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(ItemIdentifier_Powerups) {
        FIELD(_PowerupType);
        FIELD(Icon);
        FIELD(powerupsCountText);
        FIELD(isActive);
        OPERATION(OnItemSelect);
    }
};

}  // namespace Corvane
