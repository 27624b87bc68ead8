#pragma once
// ItemIdentifier_Throwables: a throwable button of the inventory's throwables tab (one per kind
// owned). Lifecycle: onStart finds the inventory. Its child "Icon" shows the kind's icon. The screen designer binds the button's click
// to OnItemSelect, which selects the kind for throwing.
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace Corvane {

class Inventory;

class ItemIdentifier_Throwables : public platform::Component {
public:
    std::string itemName;                 // the throwable kind's key
    platform::Ref<Inventory> _Inventory;  // found at start; not declared

    void SetUI(const platform::SpriteRef& icon);
    void OnItemSelect();

    void onStart() override;

    PLATFORM_TYPE(ItemIdentifier_Throwables) {
        FIELD(itemName);
        OPERATION(OnItemSelect);
    }
};

}  // namespace Corvane
