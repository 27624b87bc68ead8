#pragma once
// WeaponMelee: the melee weapon component on a weapon object (knife, bat). While it is in the
// hands and the fire input is held it swings: one of its clips plays, and at the clip's attack
// moment every target found in the cone in front of the camera takes its own damage draw
// (through the melee routing, MeleeRouting.h) and gets the hit effect of its tag. The next swing
// comes once the clip's length has passed.
//
// Lifecycle: onCreate declares the "melee hits" counter; onStart launches the start routine, which waits until the end of the first frame
// and then takes the player (CorvaneFPSController::Instance) and readies the records (the
// weapon objects are active at level start and parked only at 0.1 s). onFrame, from then on
// and only when the weapon has clips: the target search, the rotation easing to the rest
// rotation, the readiness test, then a swing if the fire input is held and the weapon is ready.
// A weapon without clips never attacks. The damage routine is hosted here and ends when the
// weapon is put away.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "player/CorvaneFPSController.h"
#include "weapons/MeleeAttackAnimationProperties.h"
#include "weapons/MeleeAttackFOVProperties.h"
#include "weapons/MeleeAttackProperties.h"
#include "weapons/MeleeHitParticleFX.h"
#include "weapons/RecoilSpring.h"

namespace Corvane {

// Run counter: targets damaged by melee swings (declared at creation).
inline constexpr const char* kMeleeHitsCounter = "melee hits";

class WeaponMelee : public platform::Component {
public:
    std::string WeaponName;
    int Weapon_ID = 0;  // index in the weapon slots, set by the slots
    MeleeAttackProperties _MeleeAttack;
    MeleeAttackAnimationProperties _MeleeAnimations;
    MeleeAttackFOVProperties _MeleeAttackRange;
    MeleeHitParticleFX _MeleeHitParticles;
    RecoilSpring recoilProperties;
    platform::Ref<CorvaneFPSController> _controller;
    int tabCount = 0;  // editor display state, no run-time effect

    void Attack();
    platform::Routine PrepareForAttack();
    // Every visible target takes a fresh draw from minDamage (included) to maxDamage (excluded).
    void ApplyDamage();
    bool started() const { return started_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(WeaponMelee) {
        FIELD(WeaponName);
        FIELD(Weapon_ID);
        FIELD(_MeleeAttack);
        FIELD(_MeleeAnimations);
        FIELD(_MeleeAttackRange);
        FIELD(_MeleeHitParticles);
        FIELD(recoilProperties);
        FIELD(_controller, platform::kRuntime);
        FIELD(tabCount);
    }

private:
    platform::Routine startUp();
    bool started_ = false;
};

}  // namespace Corvane
