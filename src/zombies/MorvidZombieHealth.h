#pragma once
// MorvidZombieHealth: the zombie's health record, owned by its brain. Every source of harm calls
// onDamage. What is here today: the two health figures and onDamage lowering CurrentHealth; the
// bar, sounds, hit reactions and death come with the zombie's health behaviour.
#include <cstdint>

#include "platform/Reflection.h"

namespace Morvid {

struct MorvidZombieHealth {
    std::int32_t Health = 100;       // maximum and starting health
    std::int32_t CurrentHealth = 0;  // set to Health at creation; may go below 0

    void Initialize() { CurrentHealth = Health; }
    void onDamage(int amt) { CurrentHealth -= amt; }

    PLATFORM_TYPE(MorvidZombieHealth) {
        FIELD(Health);
        FIELD(CurrentHealth, platform::kRuntime);
    }
};

}  // namespace Morvid
