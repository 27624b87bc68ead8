#pragma once
// MorvidZombieStateManager: the zombie's brain, on the zombie's root object (tagged
// "MorvidZombie"). What is here today: the health record every damage source reaches through
// ZombieHealthStats; the states, senses and movement come with the zombie behaviour.
//
// Lifecycle: onCreate initialises the health record (CurrentHealth = Health).
#include "platform/Reflection.h"
#include "weapons/HitTargets.h"
#include "zombies/MorvidZombieHealth.h"

namespace Morvid {

class MorvidZombieStateManager : public Corvane::ZombieHitTarget {
public:
    MorvidZombieHealth ZombieHealthStats;

    void onCreate() override;
    void takeHitDamage(int amount) override { ZombieHealthStats.onDamage(amount); }

    PLATFORM_TYPE(MorvidZombieStateManager) { FIELD(ZombieHealthStats); }
};

}  // namespace Morvid
