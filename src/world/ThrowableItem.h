#pragma once
// ThrowableItem: a thrown item (each throw copies the template): the designer fields that name
// the item and size its blast, fuse and noise. It does nothing on its own.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Corvane {

class ThrowableItem : public platform::Component {
public:
    std::string ItemName;        // the kind's key (pickups and the inventory find the entry by it)
    float affectRadius = 15.0f;  // m: blast radius, noise radius and sound distance
    float DetonateDelay = 5.0f;  // s
    float forceAmtOnRigidbodies = 25.0f;
    int damage = 100;
    bool KillAllNearby = true;
    bool isSticky = false;
    bool isSoundAttractor = false;
    bool shouldDetonate = true;
    bool destroyObjectOnDetonate = false;
    bool canHitOurself = true;

    PLATFORM_TYPE(ThrowableItem) {
        FIELD(ItemName);
        FIELD(affectRadius);
        FIELD(DetonateDelay);
        FIELD(forceAmtOnRigidbodies);
        FIELD(damage);
        FIELD(KillAllNearby);
        FIELD(isSticky);
        FIELD(isSoundAttractor);
        FIELD(shouldDetonate);
        FIELD(destroyObjectOnDetonate);
        FIELD(canHitOurself);
    }
};

}  // namespace Corvane
