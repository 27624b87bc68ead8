/*
 * Turns held fire input into melee swings and their damage. startUp readies the records and opens
 * the gate that onFrame checks. From there a frame refreshes the targets and the readiness, and
 * Attack hands the rest to PrepareForAttack, a routine that calls ApplyDamage at the clip's attack
 * moment. The _MeleeAttack flags link the frame path to that routine.
 */
#include "weapons/WeaponMelee.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "weapons/MeleeRouting.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

void WeaponMelee::onCreate() {
    if (auto* stats = world().findService<platform::Stats>()) stats->declare(kMeleeHitsCounter);
}

void WeaponMelee::onStart() { startRoutine(startUp()); }

platform::Routine WeaponMelee::startUp() {
    co_await platform::endOfFrame();
    _controller = CorvaneFPSController::Instance.get();
    _MeleeAttack.Initialize();
    if (_controller) _MeleeAttackRange.Initialize(*_controller);
    _MeleeAnimations.Initialize(*this);
    recoilProperties.Initialize(&object(), nullptr, object().getComponent<WeaponProceduralCorvane>());
    started_ = true;
}

void WeaponMelee::onFrame() {
    if (!started_ || !_MeleeAnimations.isAnimated) return;
    _MeleeAttackRange.SearchAttackTargets();
    recoilProperties.returnToRot_Melee();
    const bool inventory = _controller && _controller->Inputs.inventoryInput;
    const bool equipping = gc_AmmoManager::Instance && gc_AmmoManager::Instance->isEquipping;
    _MeleeAttack.canWeAttack(inventory, equipping, world().time().delta());
    if (_controller && _controller->Inputs.shootInput && _MeleeAttack.canAttack) Attack();
}

void WeaponMelee::Attack() {
    _MeleeAttack.attackTimer = 0.0f;
    // Cleared before the routine starts, so held fire cannot launch a second swing at once;
    // AnimatedWeaponBob reads the same flag and leaves the clips alone.
    _MeleeAttack.canAttack = false;
    _MeleeAnimations.PlayAttackAnimation();
    startRoutine(PrepareForAttack());
}

platform::Routine WeaponMelee::PrepareForAttack() {
    float elapsed = 0.0f;
    while (elapsed < _MeleeAnimations.currentClipLength) {
        // Tested before the time is added, so a start time of 0 strikes in the first pass. With
        // 0.1 s frames and a start of 0.25 s, the passes at 0, 0.1 and 0.2 wait and the one at
        // about 0.3 strikes.
        if (elapsed >= _MeleeAnimations.currentAttackStartTime && !_MeleeAttack.hasAttacked) ApplyDamage();
        elapsed += world().time().delta();
        co_await platform::nextFrame();
    }
}

void WeaponMelee::ApplyDamage() {
    // Set before the damage, because the routine keeps looping until the clip's end and would
    // otherwise strike again in each later pass.
    _MeleeAttack.hasAttacked = true;
    auto& stats = world().service<platform::Stats>();
    // The list is copied: a target's damage reaction may change what the next search finds.
    const auto targets = _MeleeAttackRange.visibleTargets;
    for (const auto& ref : targets) {
        platform::SceneObject* target = ref.get();
        if (!target) continue;
        const int damage = world().random().range(_MeleeAttack.minDamage, _MeleeAttack.maxDamage);
        const MeleeHit hit = routeMeleeDamage(*target, damage);
        if (hit.damaged) stats.add(kMeleeHitsCounter);
        if (hit.effectAt) _MeleeHitParticles.SpawnParticleAtTarget(*hit.effectAt, target->tag());
    }
}

}  // namespace Corvane
