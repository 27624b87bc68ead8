/*
 * Keeps the held count and settings of each powerup kind, and carries out collecting and using
 * one. Initialize stores the pickup's values and goes through PowerupCount::collect, which creates
 * or updates the inventory button; Consume starts the effect and goes through PowerupCount::use,
 * which lowers the count and removes the button at zero. The powerups manager gives access to the
 * world for logging and statistics and creates the HUD elements of the timed kinds.
 */
#include "inventory/PowerupRecords.h"

#include <string>

#include "inventory/Inventory.h"
#include "inventory/PowerupsManager.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

namespace {

void logLine(const std::string& text) {
    if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->world().log().info(text);
}

// Statistics are optional: without a manager or a Stats service the use goes ahead uncounted.
void countUse() {
    if (PowerupsManager* manager = PowerupsManager::Instance.get())
        if (auto* stats = manager->world().findService<platform::Stats>()) stats->add(kPowerupsUsedCounter);
}

// The timed kinds' common start: the HUD element counts `duration` down, the flag is set.
void startTimed(bool& isActive, float duration, const platform::SpriteRef& icon, PowerupType type) {
    if (PowerupsManager* manager = PowerupsManager::Instance.get())
        manager->InstantiatePowerupHUD(duration, icon, type);
    // This is the record's own flag, separate from the button's isActive, so it outlives a button
    // destroyed with the last use.
    isActive = true;
}

}  // namespace

// Only the step from 0 to 1 creates a button; a second pickup finds the count at 1, raises it to 2
// and just updates the text.
void PowerupCount::collect(int& powerupCount, platform::Ref<ItemIdentifier_Powerups>& slot, PowerupType type) {
    const bool first = powerupCount == 0;
    // Raised before the button is made, because a new button reads its count from the manager when
    // it starts and gets no ShowCount call here.
    powerupCount += 1;
    if (first) {
        Inventory* inventory = Inventory::Instance.get();
        slot = inventory ? inventory->AddInventorySlot_Powerups(type) : nullptr;
    } else if (ItemIdentifier_Powerups* button = slot.get()) {
        button->ShowCount(powerupCount);
    }
    if (PowerupsManager* manager = PowerupsManager::Instance.get())
        if (auto* stats = manager->world().findService<platform::Stats>()) stats->add(kPickupsCounter);
}

// Expects at least one to be held, as the count is lowered without a check.
void PowerupCount::use(int& powerupCount, platform::Ref<ItemIdentifier_Powerups>& slot) {
    powerupCount -= 1;
    countUse();
    ItemIdentifier_Powerups* button = slot.get();
    if (!button) return;
    button->ShowCount(powerupCount);
    // Removing the button at zero pairs with collect, which makes a new one the next time the
    // count leaves 0.
    if (powerupCount == 0) button->object().destroy();
}

// ---- collect one ---------------------------------------------------------------------------

void HealthKit::Initialize(int _healthAmount) {
    // The newest pickup sets the amount for all kits held. After one of 25 and one of 50, both
    // kits heal 50.
    healthAmount = _healthAmount;
    PowerupCount::collect(powerupCount, _healthkitSlot, PowerupType::Healthkit);
    logLine("Picked up HealthKit");
}

void Invincibility::Initialize(float _InvincibilityDuration) {
    // The duration is read when the powerup is used, so the latest pickup decides it for every one
    // held.
    InvincibilityDuration = _InvincibilityDuration;
    PowerupCount::collect(powerupCount, _InvincibilitySlot, PowerupType::Invincibility);
    logLine("Picked up Invincibility");
}

void SpeedBoost::Initialize(float _SpeedBoostAmount, float _SpeedBoostDuration) {
    SpeedBoostAmount = _SpeedBoostAmount;
    SpeedBoostDuration = _SpeedBoostDuration;
    PowerupCount::collect(powerupCount, _SpeedBoostSlot, PowerupType::Speedboost);
    logLine("Picked up SpeedBoost");
}

void DamageMultiplier::Initialize(int _DamageMultiplierAmount, float _DamageMultiplierDuration) {
    DamageMultiplierAmount = _DamageMultiplierAmount;
    DamageMultiplierDuration = _DamageMultiplierDuration;
    PowerupCount::collect(powerupCount, _DamageMultiplierSlot, PowerupType::DamageMultiplier);
    logLine("Picked up DamageMultiplier");
}

void InfiniteAmmo::Initialize(float _InfiniteAmmoDuration) {
    InfiniteAmmoDuration = _InfiniteAmmoDuration;
    PowerupCount::collect(powerupCount, _InfiniteAmmoSlot, PowerupType::InfiniteAmmo);
    logLine("Picked up InfiniteAmmo");
}

// ---- use one -------------------------------------------------------------------------------

void HealthKit::Consume() {
    if (CorvaneFPSController* controller = CorvaneFPSController::Instance.get())
        controller->HealthkitPickup(healthAmount);
    // Must come after the healing request only in the sense of bookkeeping: it lowers the count
    // and may destroy the button that the lines below look up again.
    PowerupCount::use(powerupCount, _healthkitSlot);
    // Nothing times a kit out, so its button is usable again at once while kits remain.
    if (ItemIdentifier_Powerups* button = _healthkitSlot.get()) button->isActive = false;
    logLine("Consumed Healthkit and added : " + std::to_string(healthAmount) + " health points");
}

void Invincibility::Consume() {
    startTimed(isActive, InvincibilityDuration, icon, PowerupType::Invincibility);
    PowerupCount::use(powerupCount, _InvincibilitySlot);
}

void SpeedBoost::Consume() {
    // Only the duration is passed on to the HUD; SpeedBoostAmount stays in the record.
    startTimed(isActive, SpeedBoostDuration, icon, PowerupType::Speedboost);
    PowerupCount::use(powerupCount, _SpeedBoostSlot);
}

void DamageMultiplier::Consume() {
    // As with the speed boost, the multiplier itself stays in the record while the HUD element
    // gets the duration.
    startTimed(isActive, DamageMultiplierDuration, icon, PowerupType::DamageMultiplier);
    PowerupCount::use(powerupCount, _DamageMultiplierSlot);
}

void InfiniteAmmo::Consume() {
    startTimed(isActive, InfiniteAmmoDuration, icon, PowerupType::InfiniteAmmo);
    // With two held, this leaves the button showing 1; with one held, it destroys the button,
    // while the record's isActive stays set.
    PowerupCount::use(powerupCount, _InfiniteAmmoSlot);
}

}  // namespace Corvane
