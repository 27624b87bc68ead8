#pragma once
// PowerupsManager: the scene's five powerup records, reached through Instance, and the HUD
// elements of the timed ones. It is also the face the player and the weapons read
// (PowerupsState): the movement reads the speed boost, the health the invincibility, the
// firearm the infinite ammunition and the damage routing the multiplier.
//
// Lifecycle: onCreate registers Instance and Current (the last one created is the scene's),
// finds "PowerupsHUD" and declares the "pickups" and "powerups used" counters; onDestroy clears both.
#include "SharedTypes.h"
#include "inventory/PowerupRecords.h"
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "player/PowerupsState.h"

namespace Corvane {

class Powerups_Pickup;

inline constexpr const char* kPowerupsUsedCounter = "powerups used";

class PowerupsManager : public PowerupsState {
public:
    platform::Ref<platform::SceneObject> PowerupsHUD;        // "PowerupsHUD": parent of the HUD elements
    platform::Ref<platform::SceneObject> PowerupsHUDPrefab;  // template carrying a Powerups_HUD
    HealthKit _HealthKit;
    Invincibility _Invincibility;
    SpeedBoost _SpeedBoost;
    DamageMultiplier _DamageMultiplier;
    InfiniteAmmo _InfiniteAmmo;
    static inline platform::SceneInstance<PowerupsManager> Instance;

    // One powerup of `type` with the pickup's parameters for that type.
    void InitializePowerup(PowerupType type, const Powerups_Pickup& pickupInstance);
    // A timed kind's HUD element under PowerupsHUD, counting `duration` down.
    void InstantiatePowerupHUD(float duration, const platform::SpriteRef& icon, PowerupType type);
    // The icon and the count of a kind's record.
    const platform::SpriteRef& iconOf(PowerupType type) const;
    int countOf(PowerupType type) const;
    // Uses one of `type` (the record's Consume).
    void Consume(PowerupType type);
    // The record's flag and its button's; a health kit has none.
    void DisableActiveStatus(PowerupType type);

    // The player's and the weapons' view (PowerupsState).
    bool invincible() const override { return _Invincibility.isActive; }
    float speedBoost() const override { return _SpeedBoost.isActive ? _SpeedBoost.SpeedBoostAmount : 0.0f; }
    int multipliedDamage(int damage) const override {
        return _DamageMultiplier.isActive ? damage * _DamageMultiplier.DamageMultiplierAmount : damage;
    }
    bool infiniteAmmo() const override { return _InfiniteAmmo.isActive; }

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(PowerupsManager) {
        FIELD(PowerupsHUD, platform::kRuntime);
        FIELD(PowerupsHUDPrefab);
        FIELD(_HealthKit);
        FIELD(_Invincibility);
        FIELD(_SpeedBoost);
        FIELD(_DamageMultiplier);
        FIELD(_InfiniteAmmo);
    }
};

}  // namespace Corvane
