#pragma once
// ItemIdentifier_Weapons: a weapon button of the inventory's weapons tab (one per weapon slot,
// rebuilt at every opening of the tab). The screen designer binds the button's click to
// OnItemSelect: the equipped weapon's button holsters it (the weapon HUD hides) and, tapped
// again, takes it out; another weapon's button switches to it when two or more are held; with a
// single weapon the slots' start-up routine takes it out after 0.2 s.
//
// Lifecycle:
// - onStart: finds the weapon handler.
// - onFrame: disabled (ItemButton.h) while the ammunition manager reloads, equips or throws.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"
#include "weapons/WeaponHandler.h"

namespace Corvane {

class ItemIdentifier_Weapons : public platform::Component {
public:
    int Weapon_ID = 0;  // the weapon's slot index in the weapon handler
    platform::Ref<platform::Image> Icon;
    platform::Ref<WeaponHandler> _WeaponHandler;
    bool _isHolestered = false;  // this button last holstered its weapon

    void SetUI(const platform::SpriteRef& UIIcon);
    void OnItemSelect();

    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(ItemIdentifier_Weapons) {
        FIELD(Weapon_ID);
        FIELD(Icon);
        FIELD(_WeaponHandler, platform::kRuntime);
        FIELD(_isHolestered, platform::kRuntime);
        OPERATION(OnItemSelect);
    }
};

}  // namespace Corvane
