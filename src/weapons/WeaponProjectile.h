#pragma once
// WeaponProjectile: a player bullet lent out by the pool. It flies under a constant force along
// its firearm's muzzle, resolves its hit through that firearm exactly like a ray hit, and goes
// back to the pool named "Bullet" on its first trigger contact or after 5 s.
//
// - Initialize(force, hits, shooter): right after the firearm spawned it; makes the body
//   simulated and the collider a trigger, takes the firearm's camera and muzzle, and schedules
//   the delayed call "AddBackToQueue" in 5 s. `bulletHitProperties` is the firearm's own record.
// - onPhysicsStep: while simulated, a force of the muzzle's current forward x forceAmt.
// - onTriggerEnter: contacts with the player (its object and descendants) are ignored; a ray
//   from the muzzle toward the bullet (1000 m, all layers) finds what it hit, the firearm's
//   OnHit resolves it, and the bullet goes back. Once back (inactive), it ignores the rest of
//   the step's contacts.
// - AddBackToQueue(): zero local pose, kinematic body, the pending return cancelled, handed back.
//
// Lifecycle: onCreate takes the object's Rigidbody and Collider (a bullet template carries both).
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "weapons/BulletHits.h"

namespace Corvane {

class WeaponShooter;

class WeaponProjectile : public platform::Component {
public:
    float forceAmt = 0.0f;
    platform::MemberRef<BulletHits> bulletHitProperties;  // the firearm's record, not a copy
    platform::Ref<platform::Rigidbody> _rBody;
    platform::Ref<platform::Collider> _col;
    platform::Ref<WeaponShooter> _shooterWeapon;
    platform::Ref<platform::Camera> weaponCam;
    platform::Ref<platform::SceneObject> muzzleFlashLoc;

    void Initialize(float force, BulletHits& hits, WeaponShooter& shooter);
    void AddBackToQueue();

    void onCreate() override;
    void onPhysicsStep() override;
    void onTriggerEnter(platform::Collider& other) override;

    PLATFORM_TYPE(WeaponProjectile) {
        FIELD(forceAmt, platform::kRuntime);
        FIELD(_rBody, platform::kRuntime);
        FIELD(_col, platform::kRuntime);
        FIELD(weaponCam, platform::kRuntime);
        FIELD(muzzleFlashLoc, platform::kRuntime);
        // bulletHitProperties and _shooterWeapon are wired by Initialize and not declared (the
        // firearm's type is not complete here).
    }

private:
    bool belongsToPlayer(const platform::SceneObject& o) const;
};

}  // namespace Corvane
