#pragma once
// Inventory: the scene's inventory screen, reached through Instance: three tabs of item buttons
// (weapons, powerups, throwables) shown while the player's inventory input is set and the game
// is not over. It is also the face the player and the throwables read (InventoryState,
// ThrowablesInventory).
//
// The time scale (with PauseGameWhileOpen) is written only when the screen opens (1e-10) or
// closes; closing restores 1 only when the scale is still the screen's own 1e-10, so a pause or
// save screen's scale set meanwhile stays in force.
//
// Lifecycle:
// - onCreate: registers Instance and Current (the last one created is the scene's);
//   InventoryUI.Initialize; binds the tab buttons' clicks.
// - onStart: finds the weapon handler and the throwables handler; opens the weapons tab.
// - onFrame: open or closed from the input, with the transitions above.
// - onDestroy: clears both.
// Keep this component off the screen object "Inventory" and its children: the screen is hidden
// while closed, and a hidden object runs no frame steps.
#include <string>

#include "SharedTypes.h"
#include "inventory/InventoryUI.h"
#include "inventory/ItemIdentifier_Powerups.h"
#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "weapons/WeaponHandler.h"
#include "world/ThrowablesHandler.h"
#include "world/ThrowablesInventory.h"

namespace Corvane {

inline constexpr float kInventoryTimeScale = 1e-10f;
inline constexpr float kInactiveTabAlpha = 0.5f;

class Inventory : public ThrowablesInventory {
public:
    bool inventoryIsOpen = false;    // the screen is open this frame
    bool PauseGameWhileOpen = true;  // opening the screen freezes play
    InventoryUI _InventoryUI;
    platform::Ref<WeaponHandler> _WeaponHandler;
    platform::Ref<ThrowablesHandler> _ThrowablesHandler;
    static inline platform::SceneInstance<Inventory> Instance;

    void AddInventorySlot_Weapons(int Weapon_ID, const platform::SpriteRef& UIIcon, const std::string& wpnName);
    ItemIdentifier_Powerups* AddInventorySlot_Powerups(PowerupType _PowerupType);
    void AddInventorySlot_Throwables(const std::string& _itemName, const platform::SpriteRef& UIIcon) override;
    // Rebuilds the weapons tab from the weapon handler's slots.
    void UpdateInventorySlots_Weapons();
    // Selects every throwable entry of that kind (the last match stays selected).
    void OnSelectThrowableItem(const std::string& _itemName);
    void OnCLick_Weapons();
    void OnCLick_Powerups();
    void OnCLick_Throwables();

    bool isOpen() const override { return inventoryIsOpen; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    PLATFORM_TYPE(Inventory) {
        FIELD(inventoryIsOpen, platform::kRuntime);
        FIELD(PauseGameWhileOpen);
        FIELD(_InventoryUI);
        FIELD(_WeaponHandler, platform::kRuntime);
        FIELD(_ThrowablesHandler, platform::kRuntime);
        OPERATION(OnCLick_Weapons);
        OPERATION(OnCLick_Powerups);
        OPERATION(OnCLick_Throwables);
        OPERATION(OnSelectThrowableItem);
    }

private:
    enum class Tab { Weapons, Powerups, Throwables };
    void showTab(Tab tab);
    // A copy of `prefab` under `container` named `name`, appended to `list`; null without a
    // template or a container.
    platform::SceneObject* addSlot(const platform::Ref<platform::SceneObject>& prefab,
                                   const platform::Ref<platform::UiRect>& container, const std::string& name,
                                   std::vector<platform::Ref<platform::SceneObject>>& list);
    void setOpen(bool open);
};

}  // namespace Corvane
