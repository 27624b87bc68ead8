#pragma once
// The player's hit points, damage feedback settings and the fall-damage rule.
//
// A plain record owned by CorvaneFPSController (`Health`). Every source of harm ends in
// OnDamage. The record owns no timed routines of its own: ShowDamageVignette and
// deathCorvane.DeathCorvaneCoroutine are started by the controller on itself.
//
// Lifecycle: Initialize (from the controller's start-up) wires the controller, restores health
// (a non-zero `currentHealth` set earlier, by a loaded save, stays), finds "DamageVignett" and
// adds an audio source to the player object. The death sequence runs once per life: after the
// hit that kills, further hits still lower health and count as damage taken, but start nothing.
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "player/DeathCorvane.h"

namespace platform {
class AudioSource;
class CanvasGroup;
}

namespace Corvane {

class CorvaneFPSController;

struct PlayerHealth {
    // The runner's summary counters this record feeds ("deaths" is counted by the controller's Die).
    static constexpr const char* kDamageTakenCounter = "damage taken";
    static constexpr const char* kDeathsCounter = "deaths";

    int Health = 100;                     // maximum health
    float fallDamageTimer = 2.0f;         // seconds of falling from which a landing hurts
    float fallDamagePerSecond = 25.0f;    // damage per second of falling
    float ShakeDuration = 0.1f;           // camera shake on a hit
    float ShakeAmount = 0.25f;
    float DamageVignetteDuration = 0.35f; // total time base of the vignette flash
    platform::Ref<platform::CanvasGroup> DamageVignette;  // "DamageVignett", found at Initialize
    std::vector<platform::AudioClipRef> HitSounds;     // one plays on a survived hit
    std::vector<platform::AudioClipRef> DeathSounds;   // one plays on death
    platform::Ref<platform::AudioSource> source;       // added to the player at Initialize
    DeathCorvane deathCorvane;
    platform::Ref<CorvaneFPSController> _controller;
    int currentHealth = 0;  // 0 means that nothing has set it yet
    bool isDead = false;    // set by the hit that starts the death sequence

    void Initialize(CorvaneFPSController& controller);
    // Lowers health (unless invincibility is active; no lower clamp) and hands the reaction to
    // the controller: TakeDamageEffect while health stays above 0, Die otherwise. Once the
    // player is dead, only the lowering (and its count) happens.
    void OnDamage(int amount);
    // Landing after `_timer` seconds off the ground: from `fallDamageTimer` seconds on, deals
    // FallDamage(...) and logs "Fall Damage : <amount>".
    void CalculateFallDamage(float _timer);
    // Timed routine: red flash on the vignette (blend toward 1.1, then toward 0, a third of the
    // duration each, each step from the present opacity).
    platform::Routine ShowDamageVignette();
    // Sets a random pitch in [1.0, 1.2] on `source`; plays one random clip of `ac` unless the
    // source is still playing. An empty list plays nothing.
    void PlaySound(const std::vector<platform::AudioClipRef>& ac);

    // Whether the invincibility powerup is active now.
    static bool invincible();

    PLATFORM_TYPE(PlayerHealth);  // the fields are listed in PlayerHealth.cpp
    // A player that starts with no health dies at the first hit of nothing.
    void checkLevelData(platform::CheckReport& report) const;
};

// Fall damage for `seconds` off the ground: 0 below `fromSeconds`, else perSecond x seconds
// truncated toward zero.
int FallDamage(float seconds, float fromSeconds, float perSecond);

}  // namespace Corvane
