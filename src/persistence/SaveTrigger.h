#pragma once
// SaveTrigger: a save point, on an object with a collider (made a trigger at start).
//
// While a "Player"-tagged collider stays in the volume the interaction prompt shows ("Save Game"
// on "InteractionText", "InteractionIcon" at alpha 1, the crosshair disabled); when any collider
// leaves, the prompt hides (alpha 0, crosshair back; the text is kept). While the prompt is up
// and no screen of the SaveUIController is open, the player's interaction input opens the save
// screen with this point's ProgressMessage.
//
// OnResumeFromHere is what the level does to restore itself when a game resumes at or after
// this point; InvokeResumeEvents runs the predecessors' events first, in list order, then its own.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"
#include "weapons/CrosshairProceduralCorvane.h"

namespace Corvane {

class SaveTrigger : public platform::Component {
public:
    static constexpr const char* kPromptText = "Save Game";

    std::string ProgressMessage;
    std::vector<platform::Ref<SaveTrigger>> PreviousSaveTriggers;
    platform::Event OnResumeFromHere;
    platform::Ref<platform::CanvasGroup> InteractionIcon;    // of "InteractionIcon", found at start
    platform::Ref<platform::Text> InteractionTextComponent;  // of "InteractionText", found at start
    platform::Ref<CrosshairProceduralCorvane> _cpm;          // found at start
    bool _canInteract = false;

    void ToggleInteractionText(bool showText);
    void OpenSaveUIFromTrigger();
    void InvokeResumeEvents();

    void onStart() override;
    void onFrame() override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerLeave(platform::Collider& other) override;

    PLATFORM_TYPE(SaveTrigger) {
        FIELD(ProgressMessage);
        FIELD(PreviousSaveTriggers);
        FIELD(OnResumeFromHere);
        FIELD(InteractionIcon, platform::kRuntime);
        FIELD(InteractionTextComponent, platform::kRuntime);
        FIELD(_cpm, platform::kRuntime);
        FIELD(_canInteract, platform::kRuntime);
    }
};

}  // namespace Corvane
