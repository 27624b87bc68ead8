#pragma once
// ThrowablesInventory: the inventory screen as the throwables list sees it. The inventory builds
// on the world, so the throwables handler reaches the scene's Inventory (which implements this
// face) only through here, for the buttons of the kinds the player owns.
#include <string>

#include "platform/Assets.h"
#include "player/InventoryState.h"

namespace Corvane {

class ThrowablesInventory : public InventoryState {
public:
    // Adds a button for the throwable kind `_itemName` to the throwables tab.
    virtual void AddInventorySlot_Throwables(const std::string& _itemName, const platform::SpriteRef& UIIcon) = 0;
};

}  // namespace Corvane
