#pragma once
// ThrowablesHandler: the player's throwables (one entry per kind), on the player object, reached
// through Instance. What is here today: the list, the selection index and the references the
// list and the throw work with. The list's behaviour (creation, inventory, selection, pickups,
// HUD) and the throw come with the inventory and the throwables.
//
// Lifecycle: onCreate registers Instance (the last one created is the scene's); onDestroy
// clears it.
#include <vector>

#include "inventory/Inventory.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "weapons/gc_AmmoManager.h"
#include "world/Throwables.h"

namespace Corvane {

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
    platform::Ref<Inventory> _inventory;

    void onCreate() override;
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
    }
};

}  // namespace Corvane
