/*
 * Moves a carried weapon with the player's locomotion and starts its reload motion. Each physics
 * step reads the player state from the hub and takes one of two paths: a sway position plus a
 * curve offset, or sway plus a cross-faded clip. Both paths first ask the weapon's shooter or
 * melee component whether another motion currently holds the pose or the clips, and step back if
 * so.
 */
#include "weapons/WeaponProceduralCorvane.h"

#include <string>

#include "platform/World.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

void WeaponProceduralCorvane::onStart() { _weaponBob.Initialize(); }

void WeaponProceduralCorvane::onPhysicsStep() {
    if (DebugTransform) return;
    gc_StateManager* hub = gc_StateManager::Instance.get();
    if (!hub) return;
    WeaponBob(hub->currentPlayerState);
}

void WeaponProceduralCorvane::WeaponBob(PlayerStates state) {
    if (_weaponBobType == AnimationType::Procedural)
        ProceduralWeaponBob(state);
    else
        AnimatedWeaponBob(state);
}

void WeaponProceduralCorvane::ProceduralWeaponBob(PlayerStates state) {
    if (WeaponShooter* shooter = object().getComponent<WeaponShooter>())
        if (!shooter->ironSightProperties.canTween) return;  // the aim motion owns the pose
    const platform::Vec3 p = _weaponSway.Sway(object());
    if (!_weaponBob.enableBobbing) return;
    const float dt = world().time().delta();
    const std::string_view name = enumName(state);
    auto bobPass = [&](bool unitSpeed) {
        // States are matched by their enum name, so a state without an entry keeps the pose the
        // sway left. Entries start from the same p and overwrite each other: with duplicates the
        // last one counts, and offsets do not add up.
        for (const BobState& bob : _weaponBob.bobStates)
            if (bob.headBobStateName == name)
                object().setLocalPosition(p + _weaponBob.Offset(unitSpeed ? 1.0f : bob.speed, bob, dt));
    };
    bobPass(false);
    if (state == PlayerStates::Idle) bobPass(true);  // the second pass is the one that stays
}

void WeaponProceduralCorvane::AnimatedWeaponBob(PlayerStates state) {
    platform::ClipPlayer* clips = _animatedBob.WeaponAnimation.get();
    if (!clips) return;
    if (WeaponShooter* shooter = object().getComponent<WeaponShooter>()) {
        // Firing and reloading return before the sway as well, so neither the clip nor the sway
        // disturbs them.
        if (shooter->weaponState == WeaponState::Firing || shooter->weaponState == WeaponState::Reloading) return;
        auto* controller = object().getComponentInParent<CorvaneFPSController>();
        if (controller && controller->Inputs.ironsightInput) {
            // Aiming holds the idle clip, started directly instead of cross-faded, and skips the
            // sway.
            clips->play(_animatedBob.IdleAnimation);
            return;
        }
    }
    if (WeaponMelee* melee = object().getComponent<WeaponMelee>())
        if (!melee->_MeleeAttack.canAttack) return;  // a swing owns the clip player
    _weaponSway.Sway(object());
    const std::string* clip = nullptr;
    float speed = 0.0f;
    switch (state) {
        case PlayerStates::Idle:
            clip = &_animatedBob.IdleAnimation;
            speed = _animatedBob.IdleAnimationSpeed;
            break;
        case PlayerStates::Walking:
            clip = &_animatedBob.WalkAnimation;
            speed = _animatedBob.WalkAnimationSpeed;
            break;
        case PlayerStates::Running:
            clip = &_animatedBob.RunAnimation;
            speed = _animatedBob.RunAnimationSpeed;
            break;
        case PlayerStates::Crouching:
            clip = &_animatedBob.CrouchAnimation;
            speed = _animatedBob.CrouchAnimationSpeed;
            break;
        // The sway has already been applied for this step; a jump or landing just requests no new
        // clip.
        case PlayerStates::Jumping:
        case PlayerStates::Landing: return;
    }
    // Catches a state that has no case above as well as a clip name left empty.
    if (!clip || clip->empty()) return;
    // The speed is stored in the clip itself, so it is written again at each request; walking and
    // running can then share one clip at speeds of, say, 1 and 1.5.
    if (platform::AnimationClip* c = clips->findClip(*clip)) c->speed = speed;
    clips->crossFade(*clip);
}

// The procedural motion also gets a reference to this component's own sway record, not a copy, so
// both work on the same values.
void WeaponProceduralCorvane::StartProceduralReloadCorvane(platform::Ref<platform::SceneObject> weaponTransform) {
    if (weaponType == WeaponType::Melee) return;
    if (_weaponReload._ReloadType == AnimationType::Animation)
        startRoutine(_weaponReload.StartAnimationReloading(std::move(weaponTransform)));
    else
        startRoutine(_weaponReload.StartProceduralReloading(std::move(weaponTransform),
                                                            platform::MemberRef<WeaponSway>(*this, _weaponSway)));
}

}  // namespace Corvane
