#pragma once
// MainMenuCharIK: the menu's decorative character. It looks at the main camera (less so once it
// has been turned 60 degrees or more away from where it started), holds its left hand on a
// target, and can be turned by dragging; 2 s after the drag it turns back over 1 s.
//
// Lifecycle:
// - onEnable: the first time, takes its current rotation as the facing to return to.
// - onStart: finds its animation controller; the current yaw is the start of mainRotationDelta.
// - onIkPass: look-at and left-hand goals (when LeftHandIK is set and enableIK).
// - onFrame: the drag turn, while a pointer holds the character down.
// - pointer down cancels a pending return; pointer up schedules it (delayed call "ReturnRotation").
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"

namespace Corvane {

// The look-at weight the character eases toward: 0.25 once the yaw is 60 degrees or more from
// the initial yaw (either way, raw degrees), else 1.
float menuCharLookTarget(float yaw, float initialYaw);

class MainMenuCharIK : public platform::Component, public platform::PointerHandler {
public:
    platform::Ref<platform::SceneObject> LeftHandIK;
    float degreesPerSecond = 90.0f;
    bool enableIK = true;
    bool canRotate = false;
    platform::Quat _rot;             // the facing to return to; unset (zero angles) until enabled
    float mainRotationDelta = 0.0f;   // current yaw, degrees
    float LookatWeight = 0.0f;

    platform::Routine ReturnRotation();

    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onIkPass(int layerIndex) override;
    void onPointerDown(const platform::PointerEvent& e) override;
    void onPointerUp(const platform::PointerEvent& e) override;

    PLATFORM_TYPE(MainMenuCharIK) {
        FIELD(LeftHandIK);
        FIELD(degreesPerSecond);
        FIELD(enableIK);
        FIELD(anim, platform::kPrivate | platform::kRuntime);
        FIELD(canRotate, platform::kRuntime);
        FIELD(_rot, platform::kRuntime);
        FIELD(mainRotationDelta, platform::kRuntime);
        FIELD(LookatWeight, platform::kRuntime);
    }

private:
    platform::Ref<platform::Animator> anim;
    bool dragging = false;
};

}  // namespace Corvane
