#pragma once
// ThrowableItem_Pickup: a throwable item lying in the level. A "Player"-tagged collider entering
// its trigger hands one item of kind `itemName` to the throwables handler, plays the sound (if
// any) and destroys the pickup; a second entry in the same step hands nothing over.
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Corvane {

class ThrowableItem_Pickup : public platform::Component {
public:
    std::string itemName;  // the throwable kind's key
    platform::AudioClipRef pickupSound;

    void AddItemToThrowablesHandler();

    void onTriggerEnter(platform::Collider& other) override;

    PLATFORM_TYPE(ThrowableItem_Pickup) {
        FIELD(itemName);
        FIELD(pickupSound);
        FIELD(isAdded, platform::kPrivate | platform::kRuntime);
    }

private:
    bool isAdded = false;
};

}  // namespace Corvane
