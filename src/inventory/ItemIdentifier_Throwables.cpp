/*
 * Shows a throwable's icon and turns a click into a selection by name, which the inventory passes
 * on to the throwables handler.
 */
#include "inventory/ItemIdentifier_Throwables.h"

#include "inventory/Inventory.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

namespace Corvane {

// Without the "Icon" child or its Image, the button simply keeps its present look.
void ItemIdentifier_Throwables::SetUI(const platform::SpriteRef& icon) {
    if (platform::SceneObject* child = object().child("Icon"))
        if (auto* image = child->getComponent<platform::Image>()) image->sprite = icon;
}

void ItemIdentifier_Throwables::onStart() { _Inventory = Inventory::Instance.ref(); }

void ItemIdentifier_Throwables::OnItemSelect() {
    // Falls back to the current inventory when onStart's reference is empty.
    Inventory* inventory = _Inventory ? _Inventory.get() : Inventory::Instance.get();
    if (inventory) inventory->OnSelectThrowableItem(itemName);
}

}  // namespace Corvane
