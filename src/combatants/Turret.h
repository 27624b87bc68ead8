#pragma once
// Turret: an automatic gun on the turret's root object, tagged "Turret" at creation. Idle, it
// sweeps its gun (TurretGun) by rotationSpeed degrees every physics step; its finder looks for a
// target every SearchIterationTime seconds; with a Target it fires and turns toward it by at most
// followSpeed degrees a step; when the Target is lost it keeps firing at cachedTarget for
// cooldownTimer seconds, then forgets it. Being hurt makes the attacker the cachedTarget.
//
// Lifecycle:
// - onCreate: InitializeTurret (tag, audio source and muzzle flashes, the records' references,
//   the scan routine, the death explosion), before the first frame.
// - onPhysicsStep: Engaging, Lingering or the idle sweep.
// - KillTurret (TurretHealth) removes this component and then the object's collider; the scan,
//   the physics step and the turret's sounds end with it, the base model stays.
#include "SharedTypes.h"
#include "combatants/TurretAI.h"
#include "combatants/TurretHealth.h"
#include "combatants/TurretProjectileShooting.h"
#include "combatants/TurretRaycastShooting.h"
#include "combatants/TurretShooterProperties.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class Turret : public TurretHitTarget {
public:
    static constexpr const char* kDestroyedCounter = "turrets destroyed";

    Corvane::ShootingType ShootingType = Corvane::ShootingType::Raycast;
    platform::Ref<platform::SceneObject> TurretGun;     // the rotating part; its forward is the aim
    platform::Ref<platform::SceneObject> Target;        // what the last scan found
    platform::Ref<platform::SceneObject> cachedTarget;  // the last target or attacker
    float rotationSpeed = 15.0f;                        // degrees per physics step, idle sweep
    float followSpeed = 2.0f;                           // degrees per physics step toward the target
    float cooldownTimer = 3.0f;                         // seconds of firing at cachedTarget once Target is gone
    float _timer = 0.0f;                                // seconds since Target was lost
    TurretAI _turretAI;
    TurretShooterProperties _shooterProperties;
    TurretHealth _turretHealth;
    TurretRaycastShooting _TurretRaycastShooting;
    TurretProjectileShooting _TurretProjectileShooting;
    int propertyTab = 0;  // editor display state, no run-time effect
    platform::Event OnTurretDestroy;

    void InitializeTurret();
    // Fires by the shooting type, then turns the gun toward `target`.
    void ShootTurret(platform::SceneObject& target);

    void takeHitDamage(int amount, platform::SceneObject* attacker) override {
        _turretHealth.onDamage(amount, attacker);
    }

    void onCreate() override;
    void onPhysicsStep() override;

    PLATFORM_TYPE(Turret) {
        FIELD(ShootingType);
        FIELD(TurretGun, platform::kRequired);
        FIELD(Target, platform::kRuntime);
        FIELD(cachedTarget, platform::kRuntime);
        FIELD(rotationSpeed);
        FIELD(followSpeed);
        FIELD(cooldownTimer);
        FIELD(_timer, platform::kRuntime);
        FIELD(_turretAI);
        FIELD(_shooterProperties);
        FIELD(_turretHealth);
        FIELD(propertyTab);
        FIELD(OnTurretDestroy);
    }
};

}  // namespace Corvane
