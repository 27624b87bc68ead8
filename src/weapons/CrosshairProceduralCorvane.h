#pragma once
// CrosshairProceduralCorvane: the HUD crosshair, which widens and narrows with the player's
// movement, turns red and narrow while firing, and hides itself when no firearm is ready.
//
// It sits on the crosshair object, which has a UiRect (its size is the crosshair's size) and a
// CanvasGroup (its visibility); the object's images and its children's make up the crosshair and
// take the colour of each size transition.
//
// Lifecycle:
// - onStart: rectTransform = its own rect; defWidthHeight = its size then (captured once); the
//   last states = the hub's.
// - onPhysicsStep: hidden while `disableCrosshair` (the state tracking pauses too); else the
//   size by the player's state (AnimateCrosshairViaPlayer), then the visibility and the firing
//   look (AnimateCrosshairViaWeapon).
// - tweenScale runs on this component; each new transition first stops every running one
//   (stopAllRoutines), so at most one runs. The colour stays as the last transition set it.
// Hidden: with a melee weapon in the hands, while aiming, with the inventory open, while
// throwing, or with no weapons.
#include <optional>

#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class CrosshairProceduralCorvane : public platform::Component {
public:
    float scalingFactor = 0.2f;     // size factor of the moving and firing crosshair
    float cooldown = 0.1f;          // seconds of each size transition
    platform::Vec2 defWidthHeight;  // designed size, captured at start
    bool disableCrosshair = false;  // set and cleared by interaction prompts
    platform::Ref<platform::UiRect> rectTransform;
    PlayerStates lastPlayerState = PlayerStates::Idle;
    WeaponState lastWeaponState = WeaponState::Idle;

    void AnimateCrosshairViaPlayer();
    void AnimateCrosshairViaWeapon();
    platform::Routine tweenScale(platform::Vec2 to, platform::Color c);

    void onStart() override;
    void onPhysicsStep() override;

    PLATFORM_TYPE(CrosshairProceduralCorvane) {
        FIELD(scalingFactor);
        FIELD(cooldown);
        FIELD(defWidthHeight, platform::kRuntime);
        FIELD(disableCrosshair);
        FIELD(rectTransform, platform::kRuntime);
        FIELD(lastPlayerState, platform::kRuntime);
        FIELD(lastWeaponState, platform::kRuntime);
    }

private:
    void setAlpha(float alpha);
    void launchTween(platform::Vec2 to, platform::Color c);
};

// The crosshair's target size for a player state: the designed size `w` when idle, w x f x 1.25
// walking or crouching, w x f x 2 running; none (keep size and colour) jumping or landing.
std::optional<platform::Vec2> crosshairSizeFor(PlayerStates state, platform::Vec2 w, float f);

}  // namespace Corvane
