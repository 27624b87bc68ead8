#pragma once
// TurretHealth: a turret's health record, owned by the turret. Every damage source calls
// onDamage with the attacker's object: the bar eases, the turret turns on the attacker as soon as
// it has no scan target, and at 0 the turret dies (KillTurret).
//
// KillTurret runs once: the turret's component is removed only at the frame's end, so a further
// hit in the same frame would otherwise repeat the kill line, the explosion and OnTurretDestroy.
// InitializeTurretHealth runs at the turret's creation and makes the death explosion, stopped,
// at the gun and then under the turret's root (it outlives the hidden gun).
#include <cstdint>

#include "combatants/FloatingHealthBar.h"
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/animation/ParticleEffect.h"

namespace Corvane {

class Turret;

struct TurretHealth {
    std::int32_t Health = 100;
    platform::Ref<platform::ParticleEffect> deathExplosionFX;  // template
    platform::AudioClipRef deathSFX;
    platform::Ref<FloatingHealthBar> healthBar;  // registered by the bar; none without one
    platform::Ref<platform::SceneObject> TurretGun;
    platform::Ref<platform::ParticleEffect> deathFx;  // the death explosion instance
    platform::Ref<Turret> turret;
    bool destroyed = false;  // KillTurret has run

    void InitializeTurretHealth(platform::SceneObject& gun, Turret& owner);
    // `target` is the attacker's object.
    void onDamage(int amt, platform::SceneObject* target);
    void KillTurret();

    PLATFORM_TYPE(TurretHealth) {
        FIELD(Health);
        FIELD(deathExplosionFX);
        FIELD(deathSFX);
        FIELD(deathFx, platform::kRuntime);
        FIELD(destroyed, platform::kRuntime);
    }
};

}  // namespace Corvane
