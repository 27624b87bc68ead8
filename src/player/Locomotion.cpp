/*
 * Plays the player's footstep, jump and landing sounds and reports the speed boost. bind has to
 * come first: every sound draws its clip with the random generator of the owner's world. The
 * footstep loop reads the state and interval afresh each round, so changing those fields steers it
 * without a restart.
 */
#include "player/Locomotion.h"

#include "platform/CheckRules.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/CorvaneFPSController.h"
#include "player/PowerupsState.h"

namespace Corvane {

void Locomotion::bind(CorvaneFPSController& owner) { owner_ = &owner; }

float Locomotion::SpeedBoostEnabled() const {
    return PowerupsState::playerSpeedBoost();
}

void Locomotion::PlayJumpNLandSound(bool isJumping) {
    if (!owner_ || !footStepSource) return;
    auto clip = platform::pickRandomClip(owner_->world().random(), isJumping ? JumpSound : LandSound);
    if (clip) footStepSource->playOneShot(clip, 1.0f);
}

// The wait is 2 / speed, the time needed to cover two metres: about 0.44 s at 4.5 m/s and 2 s at 1
// m/s. It follows silent rounds too, so the loop always yields before looking again.
platform::Routine Locomotion::PlayFootSound() {
    for (;;) {
        // Fetched again after each wait, since the controller may be gone when the routine
        // resumes.
        CorvaneFPSController* owner = owner_.get();
        if (!owner) co_return;
        // A blast kills through Die() without lowering health, so the death itself also silences
        // the steps (the frozen state would otherwise keep walking).
        const bool alive = owner->Health.currentHealth > 0 && !owner->deathSequenceStarted();
        if (CurrentPlayerState != PlayerStates::Idle && alive && footStepSource) {
            const std::vector<platform::AudioClipRef>* clips = nullptr;
            switch (CurrentPlayerState) {
                case PlayerStates::Walking:
                case PlayerStates::Crouching: clips = &FootStepSounds_Slow; break;
                case PlayerStates::Running: clips = &FootStepSounds_Fast; break;
                case PlayerStates::Idle:
                // In the air and on landing clips stays null, so no step sounds;
                // PlayJumpNLandSound covers those moments.
                case PlayerStates::Jumping:
                case PlayerStates::Landing: break;
            }
            if (clips) {
                platform::Random& random = owner->world().random();
                if (auto clip = platform::pickRandomClip(random, *clips)) footStepSource->playOneShot(clip);
                // Drawn even when the list gave no clip. Jump and landing sounds share this source
                // without setting a pitch, so they find the last one left here.
                footStepSource->pitch = random.range(1.0f, 1.2f);
            }
        }
        // The interval as it stands now: a speed change shows from the following step.
        co_await platform::waitSeconds(2.0 * footSoundDelay);
    }
}

}  // namespace Corvane

namespace Corvane {

void Locomotion::checkLevelData(platform::CheckReport& report) const {
    platform::checkPositive(report, "walkSpeed", walkSpeed);
    platform::checkPositive(report, "crouchSpeed", crouchSpeed);
    platform::checkPositive(report, "runSpeed", runSpeed);
    platform::checkPositive(report, "crouchHeight", crouchHeight);
    platform::checkPositive(report, "normalHeight", normalHeight);
}

}  // namespace Corvane
