#pragma once
// WeaponProceduralCorvane: the procedural life of a weapon object in the player's rig: sway
// against the look input, bob with the locomotion state (from the bob curve, or by cross-fading
// locomotion clips), the reload motion, and the take-out and put-away motions of a switch. Its
// weaponType tells the weapon slots and the ammunition manager what kind of weapon the object is.
//
// Lifecycle:
// - onStart: the bob generator reads its cycle length from its curve.
// - onPhysicsStep (only while the weapon is active, so parked weapons do not move): unless
//   DebugTransform, WeaponBob(the hub's player state). The physics steps of a frame run before
//   its timed routines, so a running reload or equip motion has the last word on the pose.
// - The reload routines run on this component; the equip routines run on the WeaponHandler.
// - The player's death disables this component, which stops bob and sway.
#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "player/UniversalBob.h"
#include "weapons/AnimatedBob.h"
#include "weapons/ProceduralEquipSway.h"
#include "weapons/ProceduralReload.h"
#include "weapons/WeaponSway.h"

namespace Corvane {

class WeaponProceduralCorvane : public platform::Component {
public:
    WeaponType weaponType = WeaponType::Shooter;
    bool DebugTransform = false;  // suspends bob, sway and the recoil rotation easing (hand posing)
    WeaponSway _weaponSway;
    UniversalBob _weaponBob;
    AnimationType _weaponBobType = AnimationType::Procedural;
    AnimatedBob _animatedBob;
    ProceduralReload _weaponReload;
    ProceduralEquipSway _equipSway;
    int TabCount = 0;  // editor display state, no run-time effect

    // Launches this weapon's reload motion (clip or procedural) on this component; a melee
    // weapon never reloads.
    void StartProceduralReloadCorvane(platform::Ref<platform::SceneObject> weaponTransform);
    void WeaponBob(PlayerStates state);
    void ProceduralWeaponBob(PlayerStates state);
    void AnimatedWeaponBob(PlayerStates state);

    void onStart() override;
    void onPhysicsStep() override;

    PLATFORM_TYPE(WeaponProceduralCorvane) {
        FIELD(weaponType);
        FIELD(DebugTransform);
        FIELD(_weaponSway);
        FIELD(_weaponBob);
        FIELD(_weaponBobType);
        FIELD(_animatedBob);
        FIELD(_weaponReload);
        FIELD(_equipSway);
        FIELD(TabCount);
    }
};

}  // namespace Corvane
