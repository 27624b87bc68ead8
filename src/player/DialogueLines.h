#pragma once
// DialogueLines: the player character's voice lines as the things the player defeats see them.
// The HUD builds on the player, so turrets, props, zombies and combatants reach the scene's
// dialogue manager (the HUD's gc_PlayerDialoguesManager) only through this face, which the
// manager registers as Current at its creation.
#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Corvane {

class DialogueLines : public platform::Component {
public:
    // The scene's dialogue manager (the last one created); none once its object is destroyed.
    static inline platform::Ref<DialogueLines> Current;

    // A line of that kind, by the manager's own chance and only while dialogues are enabled.
    virtual void PlayDialogueClip(DialogueType _dialogueType) = 0;
};

}  // namespace Corvane
