#pragma once
// Inventory: the scene's inventory screen, reached through Instance: whether it is open, and the
// designer's pause setting. Other parts read inventoryIsOpen: the camera does not turn, the
// firearm does not fire and the awareness sensor gives no firing radius while it is true. The
// flag changes only when code sets it.
//
// Lifecycle: onCreate registers Instance (the last one created is the scene's);
// onDestroy clears it.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"

namespace Corvane {

class Inventory : public platform::Component {
public:
    bool inventoryIsOpen = false;    // the screen is open this frame
    bool PauseGameWhileOpen = true;  // opening the screen freezes play
    static inline platform::SceneInstance<Inventory> Instance;

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(Inventory) {
        FIELD(inventoryIsOpen, platform::kRuntime);
        FIELD(PauseGameWhileOpen);
    }
};

}  // namespace Corvane
