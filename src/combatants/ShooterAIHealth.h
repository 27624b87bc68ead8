#pragma once
// ShooterAIHealth: a combatant's health record, owned by its brain; every kind of damage reaches
// a combatant through onDamage. What is here today: the health figure, and onDamage telling the
// floating bar and lowering it; the allegiance rule, hit reactions and death come with the
// combatant's health behaviour.
#include <cstdint>

#include "combatants/FloatingHealthBar.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace Corvane {

struct ShooterAIHealth {
    std::int32_t Health = 100;                   // current health; the designer's value is the starting health
    platform::Ref<FloatingHealthBar> healthBar;  // registered by the bar; none without one

    void onDamage(int amt) {
        if (FloatingHealthBar* bar = healthBar.get()) bar->StartLerp();
        Health -= amt;
    }

    PLATFORM_TYPE(ShooterAIHealth) { FIELD(Health); }
};

}  // namespace Corvane
