/*
 * Routes every powerup operation to the record of its kind by a switch over PowerupType. A pickup
 * credits a record through InitializePowerup and Consume spends from it. For a timed kind
 * InstantiatePowerupHUD clones a countdown element, which calls back into DisableActiveStatus with
 * the same kind once its time is up. The isActive flags in the records are the shared state: what
 * the player and the weapons read changes as soon as a flag does.
 */
#include "inventory/PowerupsManager.h"

#include "inventory/Powerups_HUD.h"
#include "inventory/Powerups_Pickup.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "world/ThrowablesHandler.h"

namespace Corvane {

void PowerupsManager::onCreate() {
    Instance.set(*this);
    Current = this;
    PowerupsHUD = world().find("PowerupsHUD");
    if (auto* stats = world().findService<platform::Stats>()) {
        stats->declare(kPickupsCounter);
        stats->declare(kPowerupsUsedCounter);
    }
}

// Current is reset only while it still points here, so destroying an older manager after a newer
// one was created leaves the newer registration in place.
void PowerupsManager::onDestroy() {
    Instance.clear(*this);
    if (Current.raw() == this) Current.reset();
}

// Each case reads only the pickup's fields for its own kind; the values a pickup carries for the
// other kinds are ignored. A new kind needs a case here and in the other switches of this class.
void PowerupsManager::InitializePowerup(PowerupType type, const Powerups_Pickup& p) {
    switch (type) {
        case PowerupType::Healthkit: _HealthKit.Initialize(p.healthAmount); break;
        case PowerupType::Invincibility: _Invincibility.Initialize(p.InvincibilityDuration); break;
        case PowerupType::Speedboost: _SpeedBoost.Initialize(p.SpeedBoostAmount, p.SpeedBoostDuration); break;
        case PowerupType::DamageMultiplier:
            _DamageMultiplier.Initialize(p.DamageMultiplierAmount, p.DamageMultiplierDuration);
            break;
        case PowerupType::InfiniteAmmo: _InfiniteAmmo.Initialize(p.InfiniteAmmoDuration); break;
    }
}

void PowerupsManager::Consume(PowerupType type) {
    switch (type) {
        case PowerupType::Healthkit: _HealthKit.Consume(); break;
        case PowerupType::Invincibility: _Invincibility.Consume(); break;
        case PowerupType::Speedboost: _SpeedBoost.Consume(); break;
        case PowerupType::DamageMultiplier: _DamageMultiplier.Consume(); break;
        case PowerupType::InfiniteAmmo: _InfiniteAmmo.Consume(); break;
    }
}

// The result refers into the manager's own record, so it stays valid only as long as the manager
// does.
const platform::SpriteRef& PowerupsManager::iconOf(PowerupType type) const {
    switch (type) {
        case PowerupType::Invincibility: return _Invincibility.icon;
        case PowerupType::Speedboost: return _SpeedBoost.icon;
        case PowerupType::DamageMultiplier: return _DamageMultiplier.icon;
        case PowerupType::InfiniteAmmo: return _InfiniteAmmo.icon;
        case PowerupType::Healthkit: break;
    }
    // Health kits leave the switch by break and end up here, which also gives the function a
    // return value on every path.
    return _HealthKit.icon;
}

int PowerupsManager::countOf(PowerupType type) const {
    switch (type) {
        case PowerupType::Invincibility: return _Invincibility.powerupCount;
        case PowerupType::Speedboost: return _SpeedBoost.powerupCount;
        case PowerupType::DamageMultiplier: return _DamageMultiplier.powerupCount;
        case PowerupType::InfiniteAmmo: return _InfiniteAmmo.powerupCount;
        case PowerupType::Healthkit: break;
    }
    return _HealthKit.powerupCount;
}

// Both copies of the flag are cleared together, because the record and its button each hold one.
void PowerupsManager::DisableActiveStatus(PowerupType type) {
    // A slot whose button is gone (the kind used up) reads as none: only the record changes.
    auto clear = [](bool& isActive, const platform::Ref<ItemIdentifier_Powerups>& slot) {
        isActive = false;
        if (ItemIdentifier_Powerups* button = slot.get()) button->isActive = false;
    };
    switch (type) {
        case PowerupType::Invincibility: clear(_Invincibility.isActive, _Invincibility._InvincibilitySlot); break;
        case PowerupType::Speedboost: clear(_SpeedBoost.isActive, _SpeedBoost._SpeedBoostSlot); break;
        case PowerupType::DamageMultiplier:
            clear(_DamageMultiplier.isActive, _DamageMultiplier._DamageMultiplierSlot);
            break;
        case PowerupType::InfiniteAmmo: clear(_InfiniteAmmo.isActive, _InfiniteAmmo._InfiniteAmmoSlot); break;
        case PowerupType::Healthkit: break;
    }
}

// Without a template or a parent nothing is created. The clone's local transform is reset under
// the parent, so offsets saved in the template don't shift it, and the countdown starts last, on
// an element already in place.
void PowerupsManager::InstantiatePowerupHUD(float duration, const platform::SpriteRef& icon, PowerupType type) {
    platform::SceneObject* prefab = PowerupsHUDPrefab.get();
    platform::SceneObject* parent = PowerupsHUD.get();
    if (!prefab || !parent) return;
    platform::SceneObject& element = world().clone(*prefab, parent);
    element.setLocalRotation(platform::Quat::identity());
    element.setLocalPosition({});
    element.setLocalScale(platform::Vec3::one());
    if (auto* hud = element.getComponent<Powerups_HUD>()) hud->Initialize(duration, icon, type);
}

}  // namespace Corvane
