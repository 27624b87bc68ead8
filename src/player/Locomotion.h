#pragma once
// Locomotion: the player's speeds, heights, gravity factor, running hear range and the sound
// lists for footsteps, jumps and landings; it also runs the footstep loop.
//
// Owned by the player controller (CorvaneFPSController::Locomotion). The controller binds it to
// itself and starts PlayFootSound() on itself at initialization, so the loop stops with the
// controller's object. A sound list that is empty when its sound is due plays nothing; the loop,
// the jump and the landing go on.
#include <vector>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/audio/Audio.h"

namespace platform {
class Random;
}

namespace Corvane {

class CorvaneFPSController;

struct Locomotion {
    PlayerStates CurrentPlayerState = PlayerStates::Idle;
    float walkSpeed = 1.0f;  // m/s; each frame moves speed x the fixed step
    float crouchSpeed = 1.0f;
    float runSpeed = 4.5f;
    float jumpSpeed = 7.5f;                                   // upward velocity given by a jump
    float fallSpeed = 5.0f;                                   // downward velocity kept while grounded (ground stick)
    float gravityEffector = 2.5f;                             // multiplier of world gravity while airborne
    float crouchHeight = 1.0f;                                // m
    float normalHeight = 2.0f;                                // m
    float HearRange = 3.0f;                                   // awareness radius while running
    std::vector<platform::AudioClipRef> FootStepSounds_Slow;  // walking and crouching
    std::vector<platform::AudioClipRef> FootStepSounds_Fast;  // running
    std::vector<platform::AudioClipRef> JumpSound;
    std::vector<platform::AudioClipRef> LandSound;
    platform::Ref<platform::AudioSource> footStepSource;  // added by the controller at start
    float footSoundDelay = 0.0f;                          // 1 / current speed, written by every movement step

    // The footstep loop (runs for the whole level on the controller): a clip matching the state
    // while not Idle, the player's health is above 0 and the player has not died, then a wait of
    // 2 x footSoundDelay as it stands when the wait begins.
    platform::Routine PlayFootSound();
    // One random clip of JumpSound (true) or LandSound (false) on footStepSource.
    void PlayJumpNLandSound(bool isJumping);
    // The active speed boost's amount, else 0.
    float SpeedBoostEnabled() const;

    // The owning controller, whose health gates the footsteps and whose runtime gives the
    // random generator.
    void bind(CorvaneFPSController& owner);

    PLATFORM_TYPE(Locomotion) {
        FIELD(CurrentPlayerState, platform::kRuntime);
        FIELD(walkSpeed);
        FIELD(crouchSpeed);
        FIELD(runSpeed);
        FIELD(jumpSpeed);
        FIELD(fallSpeed);
        FIELD(gravityEffector);
        FIELD(crouchHeight);
        FIELD(normalHeight);
        FIELD(HearRange);
        FIELD(FootStepSounds_Slow, platform::kRequired);  // a clip is picked at every step
        FIELD(FootStepSounds_Fast, platform::kRequired);
        FIELD(JumpSound, platform::kRequired);
        FIELD(LandSound, platform::kRequired);
        FIELD(footStepSource, platform::kRuntime);
        FIELD(footSoundDelay, platform::kRuntime);
        CHECK_RULES(checkLevelData);
    }
    // Speeds are divided by (the footstep interval) and heights size the capsule: both positive.
    void checkLevelData(platform::CheckReport& report) const;

private:
    platform::Ref<CorvaneFPSController> owner_;
};

}  // namespace Corvane
