#pragma once
// SaveSlotsHelper: one save-slot button of the save screen. A click saves the player into
// SlotKey and stores the opening save point's progress message under <SlotKey>_ProgressMsg,
// flushed again after it (so a killed game keeps the message with its record).
//
// Lifecycle: onStart finds the button among its children and the scene's PlayerSaver, shows the
// slot's stored message (else keeps the designer's text) and binds the click.
#include <string>

#include "persistence/PlayerSaver.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class SaveSlotsHelper : public platform::Component {
public:
    std::string SlotKey;
    platform::Ref<platform::Text> ProgressText;
    platform::Ref<platform::Button> _SlotButton;
    platform::Ref<PlayerSaver> _PlayerSaver;

    void OnClick_SaveSlot();

    void onStart() override;

    PLATFORM_TYPE(SaveSlotsHelper) {
        FIELD(SlotKey);
        FIELD(ProgressText);
        FIELD(_SlotButton, platform::kRuntime);
        FIELD(_PlayerSaver, platform::kRuntime);
        OPERATION(OnClick_SaveSlot);
    }
};

}  // namespace Corvane
