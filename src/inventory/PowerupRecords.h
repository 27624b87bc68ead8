#pragma once
// The five powerup records the PowerupsManager owns: the designer's icon, the parameters of the
// last pickup (every pickup overwrites them), the count collected and not yet used, and the
// kind's inventory button (made at the first pickup, destroyed when the count falls back to 0).
// The four timed kinds also carry the flag the player and the weapons read while they run.
//
// Initialize collects one (log "Picked up ..."); Consume uses one: a timed kind shows its HUD
// element and sets its flag (cleared by that element when its time runs out), a health kit heals
// at once (log "Consumed Healthkit and added : <amount> health points") and re-enables its
// button while kits remain.
#include <string>

#include "inventory/ItemIdentifier_Powerups.h"
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace Corvane {

// What every record does with its count and button.
struct PowerupCount {
    // One more; the first one makes the kind's button (stored in `slot`), later ones update it.
    static void collect(int& powerupCount, platform::Ref<ItemIdentifier_Powerups>& slot, PowerupType type);
    // One fewer; the button shows the new count and goes at 0.
    static void use(int& powerupCount, platform::Ref<ItemIdentifier_Powerups>& slot);
};

struct HealthKit {
    int healthAmount = 50;
    platform::SpriteRef icon;
    int powerupCount = 0;
    platform::Ref<ItemIdentifier_Powerups> _healthkitSlot;

    void Initialize(int _healthAmount);
    void Consume();

    PLATFORM_TYPE(HealthKit) {
        FIELD(healthAmount);
        FIELD(icon);
        FIELD(powerupCount);
        FIELD(_healthkitSlot, platform::kRuntime);
    }
};

struct Invincibility {
    float InvincibilityDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    platform::Ref<ItemIdentifier_Powerups> _InvincibilitySlot;

    void Initialize(float _InvincibilityDuration);
    void Consume();

    PLATFORM_TYPE(Invincibility) {
        FIELD(InvincibilityDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
        FIELD(_InvincibilitySlot, platform::kRuntime);
    }
};

struct SpeedBoost {
    float SpeedBoostAmount = 5.0f;     // m/s added to the movement speed while active
    float SpeedBoostDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    platform::Ref<ItemIdentifier_Powerups> _SpeedBoostSlot;

    void Initialize(float _SpeedBoostAmount, float _SpeedBoostDuration);
    void Consume();

    PLATFORM_TYPE(SpeedBoost) {
        FIELD(SpeedBoostAmount);
        FIELD(SpeedBoostDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
        FIELD(_SpeedBoostSlot, platform::kRuntime);
    }
};

struct DamageMultiplier {
    int DamageMultiplierAmount = 2;
    float DamageMultiplierDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    platform::Ref<ItemIdentifier_Powerups> _DamageMultiplierSlot;

    void Initialize(int _DamageMultiplierAmount, float _DamageMultiplierDuration);
    void Consume();

    PLATFORM_TYPE(DamageMultiplier) {
        FIELD(DamageMultiplierAmount);
        FIELD(DamageMultiplierDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
        FIELD(_DamageMultiplierSlot, platform::kRuntime);
    }
};

struct InfiniteAmmo {
    float InfiniteAmmoDuration = 10.0f;  // s
    platform::SpriteRef icon;
    bool isActive = false;
    int powerupCount = 0;
    platform::Ref<ItemIdentifier_Powerups> _InfiniteAmmoSlot;

    void Initialize(float _InfiniteAmmoDuration);
    void Consume();

    PLATFORM_TYPE(InfiniteAmmo) {
        FIELD(InfiniteAmmoDuration);
        FIELD(icon);
        FIELD(isActive);
        FIELD(powerupCount);
        FIELD(_InfiniteAmmoSlot, platform::kRuntime);
    }
};

}  // namespace Corvane
