#pragma once
// The touch look area: turns the movement of a finger on the right half of the screen into a
// per-frame look delta for the camera and the weapon sway.
//
// Lifecycle (TouchCameraInput):
// - onCreate: registers `Instance` (the last one created is the scene's; it reads as none once
//   that object is destroyed).
// - onStart: switches the player's input record to touch mode (one-way).
// - onFrame: recomputes `InputVector` from the first two touches of the frame's snapshot.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"

namespace platform {
struct Touch;
}

namespace Corvane {

class TouchCameraInput : public platform::Component {
public:
    // (vertical drag, horizontal drag, 0) of the look finger this frame, in pixels; zero when
    // no finger is on the right half of the screen.
    platform::Vec3 InputVector;
    static inline platform::SceneInstance<TouchCameraInput> Instance;

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(TouchCameraInput) { FIELD(InputVector, platform::kRuntime); }
};

// The rig that holds the on-screen controls. Each control switches the player's input record to
// touch mode for good when it starts, so on a device without a touch screen the controls must
// never start: the rig's children are inactive in the level, and the rig shows them at the
// first touch on the screen (that touch only reveals them) or at once with `showAtStart`.
// Keyboard-and-mouse play of the same level is therefore untouched until someone touches it.
//
// Lifecycle: onStart shows the controls when `showAtStart`; onFrame watches the frame's touches
// until the controls are shown, then stops watching.
class MobileControlsRig : public platform::Component {
public:
    bool showAtStart = false;
    bool controlsShown = false;

    void ShowControls();  // activates every child of the rig

    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(MobileControlsRig) {
        FIELD(showAtStart);
        FIELD(controlsShown, platform::kRuntime);
    }
};

// The look delta for the touches of one frame on a screen `screenWidth` pixels wide: follows
// touch 0 when it lies strictly right of the integer half width, else touch 1 when it does,
// else none (zero). Touches beyond the first two are never considered.
platform::Vec3 lookDelta(const platform::Touch* touches, int touchCount, int screenWidth);

}  // namespace Corvane
