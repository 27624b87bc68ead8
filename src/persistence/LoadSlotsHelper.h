#pragma once
// LoadSlotsHelper: one load-slot button (main menu or the in-game load screen). A click on a
// used slot makes it the one to resume ("LastSavedKey") and loads the scene it was saved in, at
// time scale 1, after silencing and destroying the menus' audio manager if there is one; an
// empty slot does nothing. A stored scene name the catalogue does not hold is
// refused by the runtime (with its log line) and nothing changes.
//
// Lifecycle: onStart finds the button among its children, binds the click and runs RefreshUI.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class LoadSlotsHelper : public platform::Component {
public:
    std::string SlotKey;
    platform::Ref<platform::Text> ProgressText;
    platform::Ref<platform::Button> _SlotButton;

    // Shows the slot's stored progress message, if there is one.
    void RefreshUI();
    void OnClick_LoadSlot();

    void onStart() override;

    PLATFORM_TYPE(LoadSlotsHelper) {
        FIELD(SlotKey);
        FIELD(ProgressText);
        FIELD(_SlotButton, platform::kRuntime);
        OPERATION(RefreshUI);
        OPERATION(OnClick_LoadSlot);
    }
};

}  // namespace Corvane
