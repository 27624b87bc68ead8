#pragma once
// HealthDisplay: the health HUD as the player controller drives it. The HUD builds on the player,
// so the player reaches the scene's display (the HUD's gc_PlayerHealthManager) only through this
// face, which the display registers as Current at its creation.
//
// The controller calls Initialize at its start, LerpSliders on a survived hit and on death,
// HealthRestored after a heal (and hosts the routine it returns), and DisableUI on death.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Corvane {

class HealthDisplay : public platform::Component {
public:
    // The scene's display (the last one created); none once its object is destroyed.
    static inline platform::Ref<HealthDisplay> Current;

    // Both bars empty, then the health bar fills toward currHealth / maxHealth after a delay.
    virtual void Initialize(int maxHealth, int currHealth) = 0;
    // The shown health becomes newHealth; the bars ease toward it.
    virtual void LerpSliders(int newHealth) = 0;
    // The shown health becomes `health`; the returned routine fills the health bar toward it
    // without delay.
    virtual platform::Routine HealthRestored(int health) = 0;
    // Hides the HUD and opens the game-over screen.
    virtual void DisableUI() = 0;
};

}  // namespace Corvane
