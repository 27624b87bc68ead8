#pragma once
// InventoryState: the inventory screen as the player sees it. The inventory builds on the player,
// the weapons and the world, so the camera, the state hub and the firearm reach the scene's
// inventory (which implements this face and registers itself as Current at its creation) only
// through here.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Corvane {

class InventoryState : public platform::Component {
public:
    // The scene's inventory (the last one created); none once its object is destroyed.
    static inline platform::Ref<InventoryState> Current;

    // The screen is open this frame: look input, firing and the firing radius are off.
    virtual bool isOpen() const = 0;

    // Whether the scene's inventory is open; false without one.
    static bool open() {
        const InventoryState* inventory = Current.get();
        return inventory && inventory->isOpen();
    }
};

}  // namespace Corvane
