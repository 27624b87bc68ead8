#pragma once
// InventoryUI: the inventory screen's objects, owned by the Inventory: the screen ("Inventory"),
// one grid container per tab under it ("ItemContainer/SlotsContainer_Weapons", "..._Powerups",
// "..._Throwables"), the three tab buttons' canvas groups ("WeaponsButton", "PowerupsButton",
// "ThrowablesButton"), the designer's item-button templates and the buttons now in each tab.
//
// A tab's container is (grid cell width + 20) x the tab's button count wide; its height is the
// designer's.
#include <vector>

#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

namespace platform {
class World;
}

namespace Corvane {

inline constexpr float kItemSlotSpacing = 20.0f;  // per button, added to the cell width

struct InventoryUI {
    platform::Ref<platform::SceneObject> InventoryCanvas;
    platform::Ref<platform::UiRect> SlotsContainer_Weapons;
    platform::Ref<platform::UiRect> SlotsContainer_Powerups;
    platform::Ref<platform::UiRect> SlotsContainer_Throwables;
    platform::Ref<platform::CanvasGroup> WeaponsButton;
    platform::Ref<platform::CanvasGroup> PowerupsButton;
    platform::Ref<platform::CanvasGroup> ThrowablesButton;
    platform::Ref<platform::SceneObject> slotPrefab_Weapons;
    platform::Ref<platform::SceneObject> slotPrefab_Powerups;
    platform::Ref<platform::SceneObject> slotPrefab_Throwables;
    std::vector<platform::Ref<platform::SceneObject>> allSlots_Weapons;
    std::vector<platform::Ref<platform::SceneObject>> allSlots_Powerups;
    std::vector<platform::Ref<platform::SceneObject>> allSlots_Throwables;

    // Finds the screen and its parts by name and hides the screen. The tab buttons' clicks are
    // bound by the Inventory.
    void Initialize(platform::World& world);
    void ResizeSlotsContainer_Weapons(int slotsCount);
    void ResizeSlotsContainer_Powerups(int slotsCount);
    void ResizeSlotsContainer_Throwables(int slotsCount);
    // Destroys every weapon button and empties the list.
    void ClearSLots();

    PLATFORM_TYPE(InventoryUI) {
        FIELD(InventoryCanvas, platform::kRuntime);
        FIELD(SlotsContainer_Weapons, platform::kRuntime);
        FIELD(SlotsContainer_Powerups, platform::kRuntime);
        FIELD(SlotsContainer_Throwables, platform::kRuntime);
        FIELD(WeaponsButton, platform::kRuntime);
        FIELD(PowerupsButton, platform::kRuntime);
        FIELD(ThrowablesButton, platform::kRuntime);
        FIELD(slotPrefab_Weapons);
        FIELD(slotPrefab_Powerups);
        FIELD(slotPrefab_Throwables);
        FIELD(allSlots_Weapons, platform::kRuntime);
        FIELD(allSlots_Powerups, platform::kRuntime);
        FIELD(allSlots_Throwables, platform::kRuntime);
    }
};

}  // namespace Corvane
