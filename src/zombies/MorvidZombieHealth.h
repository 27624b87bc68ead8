#pragma once
// MorvidZombieHealth: the zombie's health record, owned by its brain. Every source of harm calls
// onDamage. What it does today: Initialize (CurrentHealth = Health), onDamage lowering
// CurrentHealth, and the motion lock the brain runs first in every physics step (ZombieGotHit);
// the floating bar, hurt sounds, hit reactions, death and the fade come with the zombie's health
// behaviour (the fields are already the designer's).
#include <cstdint>
#include <vector>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/Renderer.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

class MorvidZombieStateManager;

struct MorvidZombieHealth {
    std::int32_t Health = 100;  // maximum and starting health
    std::int32_t hitReactionsAvailable = 3;
    Corvane::DeathType _DeathType = Corvane::DeathType::Animation;
    std::int32_t DeathID = 1;
    float _cooldownTimer = 0.85f;  // seconds of motion lock after a hit animation ends
    bool lookAtCameraOnHit = true;
    bool fadeZombieMesh = false;
    platform::MaterialRef faderMaterial;
    std::vector<platform::Ref<platform::Renderer>> allRenderers;
    float fadeDelay = 0.5f;
    float fadeDuration = 0.5f;
    std::int32_t CurrentHealth = 0;  // set to Health at creation; may go below 0
    bool DisableMotion = false;      // copy of the animator bool "DisableMotion"
    bool cooldown = false;           // the motion lock's cooldown is running
    float _timer = 0.0f;
    platform::Ref<platform::Component> healthBar;  // the zombie's floating bar, registered by the bar
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;
    std::int32_t i = 1;  // next hit reaction, 1..hitReactionsAvailable

    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim) {
        linkRecord(*this, mgr, nav, anim);
        CurrentHealth = Health;
    }
    void onDamage(int amt) { CurrentHealth -= amt; }
    // The motion lock: DisableMotion mirrors the animator bool "DisableMotion" (stopping the
    // zombie while it is up), then `cooldown` holds for _cooldownTimer seconds more.
    void ZombieGotHit();

    PLATFORM_TYPE(MorvidZombieHealth) {
        FIELD(Health);
        FIELD(hitReactionsAvailable);
        FIELD(_DeathType);
        FIELD(DeathID);
        FIELD(_cooldownTimer);
        FIELD(lookAtCameraOnHit);
        FIELD(fadeZombieMesh);
        FIELD(faderMaterial);
        FIELD(allRenderers);
        FIELD(fadeDelay);
        FIELD(fadeDuration);
        FIELD(CurrentHealth, platform::kRuntime);
        FIELD(DisableMotion, platform::kRuntime);
        FIELD(cooldown, platform::kRuntime);
        FIELD(_timer, platform::kRuntime);
        FIELD(healthBar, platform::kRuntime);
        FIELD(i, platform::kRuntime);
    }
};

}  // namespace Morvid
