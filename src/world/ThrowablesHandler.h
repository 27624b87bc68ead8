#pragma once
// ThrowablesHandler: the player's throwables (one entry per kind), on the player object, reached
// through Instance: the list, the selected entry, the throwables HUD and the pickups of items.
// The throw itself (the input, the arm's animation and the release) comes with the throwables.
//
// Lifecycle:
// - onCreate: the selection is entry 0; registers Instance (the last one created is the
//   scene's); creates "ThrowablesPool" at the world origin; finds "PickupMessagesContainer",
//   "ThrowablesHUD", "ThrowablesIcon" (its image) and "ThrowableItemQuantityText" (its text).
// - onStart: finds the controller on its object, the ammunition manager and the scene's
//   inventory; hides every throwing arm; then InitializeInventory.
// - onDestroy: clears Instance.
//
// Kinds the player does not own (AddToInventory false) have no inventory button and a count of
// 0 until the first pickup of the kind; a pickup never changes the selection.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "weapons/gc_AmmoManager.h"
#include "world/Throwables.h"
#include "world/ThrowablesInventory.h"

namespace Corvane {

inline constexpr const char* kPickupsCounter = "pickups";

class ThrowablesHandler : public platform::Component {
public:
    int _currentEquipped = 0;                               // index of the selected entry
    platform::Ref<platform::SceneObject> PickupTextPrefab;  // the pickup message template
    std::vector<Throwables> AllThrowables;                  // every kind, in designer order
    platform::Event OnThrowEvent;                           // after every throw
    platform::Ref<CorvaneFPSController> _Controller;
    platform::Ref<gc_AmmoManager> _ammoManager;
    platform::Ref<platform::SceneObject> ThrowablesPool;  // parent of thrown items, made at start
    platform::Ref<platform::Image> ThrowablesIcon;
    platform::Ref<platform::Text> ThrowableItemQuantityText;
    platform::Ref<platform::SceneObject> ThrowablesHUD;
    platform::Ref<platform::SceneObject> PickupMessagesContainer;
    static inline platform::SceneInstance<ThrowablesHandler> Instance;
    platform::Ref<ThrowablesInventory> _inventory;

    // One item of the kind whose template is named `name` (the first such entry): the count
    // rises by one, "Picked " + name shows, the HUD shows the selected entry again, and a kind
    // not owned before becomes owned and gets its inventory button. An unknown name does nothing.
    void AddItemOnPickup(const std::string& name);
    // Selects every entry whose template is named `name` (the last match stays selected) and
    // shows the throwables HUD.
    void SelectThisItem(const std::string& name);
    // Buttons for the owned kinds (the others' counts become 0), then selects the first owned.
    void InitializeInventory();
    // The HUD icon and count text show the selected entry.
    void UpdateCurrentSelectedThrowableUI();
    void ShowPickupMessage(const std::string& name);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    PLATFORM_TYPE(ThrowablesHandler) {
        FIELD(_currentEquipped);
        FIELD(PickupTextPrefab);
        FIELD(AllThrowables);
        FIELD(OnThrowEvent);
        FIELD(_Controller, platform::kRuntime);
        FIELD(_ammoManager, platform::kRuntime);
        FIELD(ThrowablesPool, platform::kRuntime);
        FIELD(ThrowablesIcon, platform::kRuntime);
        FIELD(ThrowableItemQuantityText, platform::kRuntime);
        FIELD(ThrowablesHUD, platform::kRuntime);
        FIELD(PickupMessagesContainer, platform::kRuntime);
        FIELD(_inventory, platform::kRuntime);
        OPERATION(SelectThisItem);
        OPERATION(AddItemOnPickup);
    }

private:
    // The name of the entry's template ("" without one): the kind's key.
    static const std::string& keyOf(const Throwables& entry);
};

}  // namespace Corvane
