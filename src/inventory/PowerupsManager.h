#pragma once
// PowerupsManager: the scene's five powerup records (designer fields and active flags), reached
// through Instance. The player's movement reads _SpeedBoost, the player's health _Invincibility,
// the firearm _InfiniteAmmo and the damage routing _DamageMultiplier. A powerup is active only
// when code sets its flag.
//
// Lifecycle: onCreate registers Instance (the last one created is the scene's);
// onDestroy clears it.
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"

namespace Corvane {

struct HealthKit {
    int healthAmount = 50;
    platform::SpriteRef icon;
    int powerupCount = 0;
    PLATFORM_TYPE(HealthKit) {
        FIELD(healthAmount);
        FIELD(icon);
        FIELD(powerupCount);
    }
};

struct Invincibility {
    float InvincibilityDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    PLATFORM_TYPE(Invincibility) {
        FIELD(InvincibilityDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
    }
};

struct SpeedBoost {
    float SpeedBoostAmount = 5.0f;     // m/s added to the movement speed while active
    float SpeedBoostDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    PLATFORM_TYPE(SpeedBoost) {
        FIELD(SpeedBoostAmount);
        FIELD(SpeedBoostDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
    }
};

struct DamageMultiplier {
    int DamageMultiplierAmount = 2;
    float DamageMultiplierDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    PLATFORM_TYPE(DamageMultiplier) {
        FIELD(DamageMultiplierAmount);
        FIELD(DamageMultiplierDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
    }
};

struct InfiniteAmmo {
    float InfiniteAmmoDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    PLATFORM_TYPE(InfiniteAmmo) {
        FIELD(InfiniteAmmoDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
    }
};

class PowerupsManager : public platform::Component {
public:
    HealthKit _HealthKit;
    Invincibility _Invincibility;
    SpeedBoost _SpeedBoost;
    DamageMultiplier _DamageMultiplier;
    InfiniteAmmo _InfiniteAmmo;
    static inline platform::SceneInstance<PowerupsManager> Instance;

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(PowerupsManager) {
        FIELD(_HealthKit);
        FIELD(_Invincibility);
        FIELD(_SpeedBoost);
        FIELD(_DamageMultiplier);
        FIELD(_InfiniteAmmo);
    }
};

}  // namespace Corvane
