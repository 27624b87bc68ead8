#pragma once
// TurretProjectile: the homing rocket on a pooled rocket object (rigid body, collider, this).
// Launched by InitializeProjectile, it is pushed along its forward direction every frame and,
// with a Target, turns toward it by at most rotateAmount degrees a frame. It explodes on its
// first trigger contact (then hurts the object it entered if that is the player, a zombie or a
// combatant: no splash), ten seconds after launch, or when a bullet hits it. The explosion
// detaches and plays the effect (destroyed 3 s later), plays the sound at the rocket and hands the
// rocket back to the pool under "Rocket", whatever pool it came from.
//
// The pool deactivates a rocket it takes back, and an inactive rocket ignores Explode: a contact
// and a bullet hit in the same step explode it once and queue it once. A rocket launched without
// a target keeps the target of its previous flight; one launched without a sound keeps its own.
//
// Lifecycle: InitializeProjectile starts the launch routine (collider made a trigger, the body
// looked up, the 10-s fuse); deactivation by the pool ends the fuse.
#include <cstdint>

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/physics/Colliders.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class TurretProjectile : public ProjectileHitTarget {
public:
    static constexpr const char* kPoolName = "Rocket";
    static constexpr const char* kExplodedCounter = "rockets exploded";
    static constexpr float kFuseSeconds = 10.0f;
    static constexpr float kEffectSeconds = 3.0f;  // the explosion's object outlives it this long

    platform::Ref<platform::Collider> _col;
    platform::Ref<platform::Rigidbody> _rbody;
    platform::Ref<platform::ParticleEffect> explodefx;  // this flight's explosion instance
    platform::AudioClipRef explosionSFX;
    platform::Ref<platform::SceneObject> Target;  // homing target, or none (straight on)
    float force = 0.0f;                           // thrust every frame along the forward direction
    float rotateAmount = 0.0f;                    // degrees per frame
    std::int32_t Damage = 0;

    // `_explodeFX` is a template (may be null); `target` may be null.
    void InitializeProjectile(float forwardForce, float rotateAmt, const platform::ParticleEffect* _explodeFX,
                              platform::AudioClipRef _explodeSFX, int damageToGive, platform::SceneObject* target);
    platform::Routine InitializeReferences();
    void Explode();
    // Explosions that happened (calls on a rocket already back in the pool do not count).
    int explosions() const { return explosions_; }

    void shotOutOfTheAir() override { Explode(); }
    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(platform::Collider& other) override;

    PLATFORM_TYPE(TurretProjectile) {
        FIELD(explosionSFX);
        FIELD(Target, platform::kRuntime);
        FIELD(force, platform::kRuntime);
        FIELD(rotateAmount, platform::kRuntime);
        FIELD(Damage, platform::kRuntime);
    }

private:
    int explosions_ = 0;
};

}  // namespace Corvane
