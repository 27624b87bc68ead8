/*
 * Finds the parts of the inventory screen by name and keeps the container widths in step with the
 * number of buttons. Initialize has to run first, as the other methods work on the references it
 * stores; a part that was not found stays an empty reference and is skipped later.
 */
#include "inventory/InventoryUI.h"

#include "platform/World.h"

namespace Corvane {

namespace {

// A null root or a path that leads nowhere gives an empty reference, so callers need no checks of
// their own.
template <class T>
platform::Ref<T> componentAt(platform::SceneObject* root, std::string_view path) {
    platform::SceneObject* object = root ? root->findChild(path) : nullptr;
    return object ? object->getComponent<T>() : nullptr;
}

void resize(const platform::Ref<platform::UiRect>& container, int slotsCount) {
    platform::UiRect* rect = container.get();
    if (!rect) return;
    const auto* grid = rect->object().getComponent<platform::GridLayout>();
    const float cell = grid ? grid->cellSize.x : 0.0f;
    // With cells 100 wide and 3 buttons this is (100 + 20) x 3 = 360. Without a grid the cell
    // counts as 0, which leaves 60.
    rect->size.x = (cell + kItemSlotSpacing) * static_cast<float>(slotsCount);
}

}  // namespace

void InventoryUI::Initialize(platform::World& world) {
    platform::SceneObject* canvas = world.find("Inventory");
    InventoryCanvas = canvas;
    SlotsContainer_Weapons = componentAt<platform::UiRect>(canvas, "ItemContainer/SlotsContainer_Weapons");
    SlotsContainer_Powerups = componentAt<platform::UiRect>(canvas, "ItemContainer/SlotsContainer_Powerups");
    SlotsContainer_Throwables = componentAt<platform::UiRect>(canvas, "ItemContainer/SlotsContainer_Throwables");
    // Matches by name at any depth, unlike the containers' fixed paths, and takes the first match
    // that has a CanvasGroup.
    auto tabButton = [canvas](std::string_view name) -> platform::Ref<platform::CanvasGroup> {
        if (!canvas) return nullptr;
        for (platform::CanvasGroup* group : canvas->getComponentsInChildren<platform::CanvasGroup>(true))
            if (group->object().name() == name) return group;
        return nullptr;
    };
    WeaponsButton = tabButton("WeaponsButton");
    PowerupsButton = tabButton("PowerupsButton");
    ThrowablesButton = tabButton("ThrowablesButton");
    // Agrees with inventoryIsOpen starting as false, so the first change the inventory sees is an
    // opening.
    if (canvas) canvas->setActive(false);
}

void InventoryUI::ResizeSlotsContainer_Weapons(int slotsCount) { resize(SlotsContainer_Weapons, slotsCount); }
void InventoryUI::ResizeSlotsContainer_Powerups(int slotsCount) { resize(SlotsContainer_Powerups, slotsCount); }
void InventoryUI::ResizeSlotsContainer_Throwables(int slotsCount) { resize(SlotsContainer_Throwables, slotsCount); }

// Entries whose button is already gone are skipped.
void InventoryUI::ClearSLots() {
    for (auto& slot : allSlots_Weapons)
        if (platform::SceneObject* object = slot.get()) object->destroy();
    allSlots_Weapons.clear();
}

}  // namespace Corvane
