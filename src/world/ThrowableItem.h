#pragma once
// ThrowableItem: a thrown item (each throw copies the template).
//
// Today it carries the designer fields that name and size the item. Sticking, the noise, the
// fuse, the blast and its events come with the throwables; until then an item does nothing.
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
