#pragma once
// FloatingHealthBar: a floating bar above a turret, prop or combatant, as its owner's health
// record sees it. The bar (the world's Healthbar) builds on the combatants, so the turret's and
// the combatant's health records reach it only through this face. The bar registers itself in
// its owner's `healthBar` field when it starts.
#include "platform/Component.h"

namespace Corvane {

class FloatingHealthBar : public platform::Component {
public:
    // The owner was hit: show the bar and ease it toward the owner's present health (read anew
    // every frame of the animation). Nothing while the bar's object is inactive.
    virtual void StartLerp() = 0;
};

}  // namespace Corvane
