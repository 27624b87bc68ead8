#pragma once
// Inventory: the scene's inventory screen, reached through Instance. Other parts read
// inventoryIsOpen: the camera does not turn, the firearm does not fire and the awareness sensor
// gives no firing radius while it is true.
//
// Today it carries the open flag and the designer's pause setting. Opening and closing the
// screen from the player's inventory input (with the time-scale freeze), the three tabs and the
// item slots come with the inventory screen; until then nothing sets inventoryIsOpen but the
// code that owns the screen (or a test).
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
    bool inventoryIsOpen = false;   // the screen is open this frame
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
