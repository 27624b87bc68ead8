#pragma once
// TurretProjectile: the homing rocket on a pooled rocket object. What is here today: Explode,
// which the damage routing calls when a bullet hits the rocket; it only counts its calls until
// the rocket's flight and explosion come with the rockets.
#include "platform/Reflection.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class TurretProjectile : public ProjectileHitTarget {
public:
    void Explode() { ++explosions_; }
    int explosions() const { return explosions_; }

    void shotOutOfTheAir() override { Explode(); }

    PLATFORM_TYPE(TurretProjectile) {}

private:
    int explosions_ = 0;
};

}  // namespace Corvane
