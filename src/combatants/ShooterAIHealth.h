#pragma once
// ShooterAIHealth: a combatant's health record, owned by its brain; every kind of damage reaches
// a combatant through onDamage. What is here today: the health figure and onDamage lowering it;
// the allegiance rule, bar, hit reactions and death come with the combatant's health behaviour.
#include <cstdint>

#include "platform/Reflection.h"

namespace Corvane {

struct ShooterAIHealth {
    std::int32_t Health = 100;  // current health; the designer's value is the starting health

    void onDamage(int amt) { Health -= amt; }

    PLATFORM_TYPE(ShooterAIHealth) { FIELD(Health); }
};

}  // namespace Corvane
