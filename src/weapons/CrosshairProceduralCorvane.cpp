/*
 * Drives the crosshair from the shared player and weapon states, checked on every physics step.
 * The player pass runs first and compares both last states with the hub's, but stores only the
 * player's; the weapon pass stores the weapon's afterwards. That order lets the player pass notice
 * the end of firing and bring back the white crosshair. Visibility is set directly through the
 * canvas group, while size and colour go through a routine that advances once per frame.
 */
#include "weapons/CrosshairProceduralCorvane.h"

#include "platform/World.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

using platform::Vec2;

namespace {
Vec2 lerpSize(Vec2 from, Vec2 to, float t) {
    return {platform::lerp(from.x, to.x, t), platform::lerp(from.y, to.y, t)};
}
}  // namespace

// With f = 0.2, a designed width of 100 becomes 25 when walking or crouching and 40 when running.
std::optional<Vec2> crosshairSizeFor(PlayerStates state, Vec2 w, float f) {
    switch (state) {
        case PlayerStates::Idle: return w;
        case PlayerStates::Walking:
        case PlayerStates::Crouching: return w * f * 1.25f;
        case PlayerStates::Running: return w * f * 2.0f;
        case PlayerStates::Jumping:
        case PlayerStates::Landing: return std::nullopt;
    }
    return std::nullopt;
}

void CrosshairProceduralCorvane::onStart() {
    rectTransform = object().getComponent<platform::UiRect>();
    // Must be read before the first transition changes the rect, because every later target size
    // is computed from it.
    if (rectTransform) defWidthHeight = rectTransform->size;
    if (gc_StateManager* hub = gc_StateManager::Instance.get()) {
        lastPlayerState = hub->currentPlayerState;
        lastWeaponState = hub->currentWeaponState;
    }
}

void CrosshairProceduralCorvane::setAlpha(float alpha) {
    if (auto* group = object().getComponent<platform::CanvasGroup>()) group->setAlpha(alpha);
}

void CrosshairProceduralCorvane::launchTween(Vec2 to, platform::Color c) {
    stopAllRoutines();
    startRoutine(tweenScale(to, c));
}

void CrosshairProceduralCorvane::onPhysicsStep() {
    if (disableCrosshair) {
        setAlpha(0.0f);
        return;
    }
    AnimateCrosshairViaPlayer();
    AnimateCrosshairViaWeapon();
}

void CrosshairProceduralCorvane::AnimateCrosshairViaPlayer() {
    gc_StateManager* hub = gc_StateManager::Instance.get();
    if (!hub) return;
    if (lastPlayerState == hub->currentPlayerState && lastWeaponState == hub->currentWeaponState) return;
    // Returns before the player state is stored, so a change of movement during firing stays
    // pending and is picked up once firing ends.
    if (hub->currentWeaponState == WeaponState::Firing) return;
    lastPlayerState = hub->currentPlayerState;
    // Jumping and landing yield no size: the state is recorded, but a running transition is left
    // to finish.
    if (auto size = crosshairSizeFor(lastPlayerState, defWidthHeight, scalingFactor))
        launchTween(*size, platform::Color::white());
}

void CrosshairProceduralCorvane::AnimateCrosshairViaWeapon() {
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    if (ammo && ammo->_currentWeapon && !ammo->_currentWeapon->getComponent<WeaponShooter>()) {
        setAlpha(0.0f);  // a melee weapon
        return;
    }
    CorvaneFPSController* player = CorvaneFPSController::Instance.get();
    const WeaponHandler* handler = player ? player->object().getComponent<WeaponHandler>() : nullptr;
    const bool shown = player && !player->Inputs.ironsightInput && !player->Inputs.inventoryInput && handler &&
                       !handler->Weapons.empty();
    setAlpha(shown ? 1.0f : 0.0f);
    // Comes after the general visibility rule so that throwing overrides it.
    if (ammo && ammo->isThrowing) setAlpha(0.0f);
    gc_StateManager* hub = gc_StateManager::Instance.get();
    if (!hub || lastWeaponState == hub->currentWeaponState) return;
    lastWeaponState = hub->currentWeaponState;
    if (lastWeaponState == WeaponState::Firing) launchTween(defWidthHeight * scalingFactor, platform::Color::red());
}

// Each frame interpolates from the rect's current size, not from the starting one, so the steps
// compound. Passes with t / cooldown at 0, 0.2, 0.4, 0.6 and 0.8 leave 0.8 x 0.6 x 0.4 x 0.2 of
// the distance, about 4%.
platform::Routine CrosshairProceduralCorvane::tweenScale(Vec2 to, platform::Color c) {
    for (platform::Image* image : object().getComponentsInChildren<platform::Image>(true)) image->color = c;
    const platform::Time& time = world().time();
    for (float t = 0.0f; t < cooldown; t += time.delta()) {
        // The reference is read anew each frame, as the rect may go away while the routine is
        // suspended.
        if (platform::UiRect* rect = rectTransform.get()) rect->size = lerpSize(rect->size, to, t / cooldown);
        co_await platform::nextFrame();
    }
}

}  // namespace Corvane
