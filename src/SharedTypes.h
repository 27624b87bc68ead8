/*
 * Gives each enumeration two parts: the enumerators, with their numbers written out, and a table
 * of names further down that enumName reads through the platform's reflection. The two parts are
 * written separately, so a new value needs an entry in both, with the same number. Turret code
 * uses ShootingType to choose how to fire and DialogueType to choose the line for a kill.
 */
#pragma once
// Enumerations shared by every game subsystem. Values are stored as 32-bit integers in level
// data and saved records, so the numbers below are part of the data format.
#include <cstdint>

#include "platform/Reflection.h"

namespace Corvane {

enum class PlayerStates : std::int32_t { Idle = 0, Walking = 1, Running = 2, Jumping = 3, Landing = 4, Crouching = 5 };

enum class WeaponState : std::int32_t { Idle = 0, Firing = 1, Reloading = 2 };

enum class WeaponType : std::int32_t { Shooter = 0, Melee = 1, Throwable = 2, ThrowableItem = 3 };

// Turret::ShootTurret tests only for Projectile, so any other stored number makes a turret fire by
// raycast.
enum class ShootingType : std::int32_t { Raycast = 0, Projectile = 1 };

enum class AnimationType : std::int32_t { Procedural = 0, Animation = 1 };

// A new state should take a free number, 7 or above. Moving Die from 6 would make every stored 6
// read as some other state.
enum class ZombieStates : std::int32_t {
    Idle = 0,
    Patrolling = 1,
    Chasing = 2,
    Hit = 3,
    Attacking = 4,
    Eating = 5,
    Die = 6
};

enum class DeathType : std::int32_t { Animation = 0, Ragdoll = 1 };

// The numbers do not line up with ZombieStates: Hit is 5 here and 3 there, and 3 here means
// Firing. A raw integer therefore has no meaning without knowing which enumeration it came from.
enum class ShooterAIStates : std::int32_t { Idle = 0, Patrol = 1, Chase = 2, Firing = 3, Reload = 4, Hit = 5, Die = 6 };

enum class AIType : std::int32_t { Companion = 0, Enemy = 1 };

// The value names are shown to the player (powerup HUD).
enum class PowerupType : std::int32_t {
    Healthkit = 0,
    Invincibility = 1,
    Speedboost = 2,
    DamageMultiplier = 3,
    InfiniteAmmo = 4
};

enum class WeaponUpgradesTypes : std::int32_t {
    ShootRange = 0,
    FireRate = 1,
    HearRange = 2,
    Damage = 3,
    MeleeAttackDistance = 4,
    AmmoCapacity = 5
};

enum class DialogueType : std::int32_t { Pickup = 0, Kills = 1 };

// The name of an enumeration value as the level data and the HUD write it; "" when unnamed.
template <class E>
const char* enumName(E value) {
    // The lookup goes by number: ZombieStates::Eating is 5, and the entry for 5 in its table gives
    // "Eating". A null result becomes an empty string, so callers can build text from it without a
    // check of their own.
    const char* n = platform::typeOf<E>().enumName(static_cast<int>(value));
    return n ? n : "";
}

}  // namespace Corvane

PLATFORM_ENUM_NAMES(Corvane::PlayerStates, {"Idle", 0}, {"Walking", 1}, {"Running", 2}, {"Jumping", 3}, {"Landing", 4},
                    {"Crouching", 5});
PLATFORM_ENUM_NAMES(Corvane::WeaponState, {"Idle", 0}, {"Firing", 1}, {"Reloading", 2});
PLATFORM_ENUM_NAMES(Corvane::WeaponType, {"Shooter", 0}, {"Melee", 1}, {"Throwable", 2}, {"ThrowableItem", 3});
PLATFORM_ENUM_NAMES(Corvane::ShootingType, {"Raycast", 0}, {"Projectile", 1});
PLATFORM_ENUM_NAMES(Corvane::AnimationType, {"Procedural", 0}, {"Animation", 1});
PLATFORM_ENUM_NAMES(Corvane::ZombieStates, {"Idle", 0}, {"Patrolling", 1}, {"Chasing", 2}, {"Hit", 3}, {"Attacking", 4},
                    {"Eating", 5}, {"Die", 6});
PLATFORM_ENUM_NAMES(Corvane::DeathType, {"Animation", 0}, {"Ragdoll", 1});
PLATFORM_ENUM_NAMES(Corvane::ShooterAIStates, {"Idle", 0}, {"Patrol", 1}, {"Chase", 2}, {"Firing", 3}, {"Reload", 4},
                    {"Hit", 5}, {"Die", 6});
PLATFORM_ENUM_NAMES(Corvane::AIType, {"Companion", 0}, {"Enemy", 1});
// These strings serve both as level data spelling and as text on the player's screen, so rewording
// one for the HUD also changes the name used in level data.
PLATFORM_ENUM_NAMES(Corvane::PowerupType, {"Healthkit", 0}, {"Invincibility", 1}, {"Speedboost", 2},
                    {"DamageMultiplier", 3}, {"InfiniteAmmo", 4});
PLATFORM_ENUM_NAMES(Corvane::WeaponUpgradesTypes, {"ShootRange", 0}, {"FireRate", 1}, {"HearRange", 2}, {"Damage", 3},
                    {"MeleeAttackDistance", 4}, {"AmmoCapacity", 5});
PLATFORM_ENUM_NAMES(Corvane::DialogueType, {"Pickup", 0}, {"Kills", 1});
