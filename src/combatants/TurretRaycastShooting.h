#pragma once
// TurretRaycastShooting: the bullet mode of a turret, owned by the Turret. A shot is a ray along
// the gun's forward direction (the target is not used to aim: the gun shoots where it points,
// then turns). A ray that hits nothing is a lost shot: no flash, no sound. A hit plays the
// muzzle flash and a fire sound, shows the impact effects of the hit object's tag and damages a
// player, zombie or combatant there; turrets are never hurt by turret bullets.
#include <string>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Corvane {

class Turret;

struct TurretRaycastShooting {
    platform::Ref<platform::SceneObject> TurretGun;
    platform::Ref<Turret> turret;

    // The mask is not used (the shooter properties' hitMask is).
    void InitializeTurretRaycastShooting(platform::SceneObject& gun, unsigned targetMask, Turret& owner);
    // One physics step of firing: a shot once the fire-rate timer exceeds 1 / fireRate.
    void ShootTarget(platform::SceneObject* target);
    void PlayFireSound();
    // Every impact entry whose Tag equals `tag`: its effect at the point, facing along the
    // normal, under `hitTransform`, and its sound at hitTransform's position.
    void ShowHitFX(const std::string& tag, platform::SceneObject& hitTransform, platform::Vec3 hitPoint,
                   platform::Vec3 hitNormal);
};

}  // namespace Corvane
