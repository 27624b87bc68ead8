#pragma once
// Turret: an automatic gun on the turret's root object (tagged "Turret"). What is here today: the
// health record the damage routing calls; the scan, aiming, both shooting modes and death come
// with the turrets.
#include "combatants/TurretHealth.h"
#include "platform/Reflection.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class Turret : public TurretHitTarget {
public:
    TurretHealth _turretHealth;

    void takeHitDamage(int amount, platform::SceneObject* attacker) override {
        _turretHealth.onDamage(amount, attacker);
    }

    PLATFORM_TYPE(Turret) { FIELD(_turretHealth); }
};

}  // namespace Corvane
