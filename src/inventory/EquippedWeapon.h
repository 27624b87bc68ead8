#pragma once
// The slot index a weapon object carries: its WeaponShooter's Weapon_ID when its motion says
// Shooter, its WeaponMelee's when Melee, else 0 (also for none).
namespace platform {
class SceneObject;
}

namespace Corvane {

int weaponIdOf(const platform::SceneObject* weapon);
// The same of the ammunition manager's weapon in the hands.
int equippedWeaponId();

}  // namespace Corvane
