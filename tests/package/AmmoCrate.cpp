/*
 * Counts frame time and makes at most one delivery a frame, carrying leftover time forward; a
 * delivery due while no ammunition manager exists is dropped, not postponed.
 */
#include "AmmoCrate.h"

#include <string>

#include "platform/World.h"
#include "weapons/gc_AmmoManager.h"

namespace Depot {

void AmmoCrate::onFrame() {
    timer += world().time().delta();
    if (timer + 1e-4f < every) return;
    timer -= every;
    Corvane::gc_AmmoManager* ammo = Corvane::gc_AmmoManager::Instance.get();
    if (!ammo) return;
    ammo->currentWeaponTotalAmmo += amount;
    ++delivered;
    world().log().info("crate " + std::to_string(delivered) + ": reserve " +
                       std::to_string(ammo->currentWeaponTotalAmmo));
}

}  // namespace Depot
