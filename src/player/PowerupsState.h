#pragma once
// PowerupsState: what the player and the weapons read of the running powerups. The powerups
// build on both, so they reach the scene's PowerupsManager (which implements this face and
// registers itself as Current at its creation) only through here. Every reader asks each time:
// a flag changes when a powerup is consumed and when its time runs out.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Corvane {

class PowerupsState : public platform::Component {
public:
    // The scene's powerups manager (the last one created); none once its object is destroyed.
    static inline platform::Ref<PowerupsState> Current;

    // Incoming damage is not subtracted from the player's health.
    virtual bool invincible() const = 0;
    // Added to the player's movement speed: the boost's amount while one runs, else 0.
    virtual float speedBoost() const = 0;
    // A firearm hit's damage: multiplied by the multiplier's amount while one runs, else as is.
    virtual int multipliedDamage(int damage) const = 0;
    // Firing does not reduce the magazine count.
    virtual bool infiniteAmmo() const = 0;

    // The same questions of the scene's manager; without one no powerup runs.
    static bool playerInvincible() { return Current && Current->invincible(); }
    static float playerSpeedBoost() { return Current ? Current->speedBoost() : 0.0f; }
    static int damageFor(int damage) { return Current ? Current->multipliedDamage(damage) : damage; }
    static bool ammoIsInfinite() { return Current && Current->infiniteAmmo(); }
};

}  // namespace Corvane
