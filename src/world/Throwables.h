#pragma once
// Throwables: one entry of the player's throwables list (one per throwable kind).
//
// Its public fields, in this order, are members of the saved player record: adding, removing or
// reordering one changes the save format.
#include <string>

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "world/ThrowableItem.h"
#include "world/WeaponThrowable.h"

namespace Corvane {

struct Throwables {
    std::string ItemName;
    platform::Ref<WeaponThrowable> Throwable;     // the throwing arm of this kind
    platform::Ref<ThrowableItem> _ThrowableItem;  // the template copied when thrown
    float _ThrowForce = 25.0f;                    // m/s
    int _ItemQuantity = 10;                       // how many the player carries
    platform::SpriteRef _ItemIcon;
    bool AddToInventory = true;  // usable and listed

    PLATFORM_TYPE(Throwables) {
        FIELD(ItemName);
        FIELD(Throwable, platform::kRequired);  // the arm that throws, and the template copied
        FIELD(_ThrowableItem, platform::kRequired);
        FIELD(_ThrowForce);
        FIELD(_ItemQuantity);
        FIELD(_ItemIcon);
        FIELD(AddToInventory);
    }
};

}  // namespace Corvane
