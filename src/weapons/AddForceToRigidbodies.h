#pragma once
// AddForceToRigidbodies: how hard a firearm's hit pushes a rigid body. The push is a continuous
// force along the firing camera's forward vector, so it acts in the next physics step.
#include "platform/Reflection.h"

namespace Corvane {

struct AddForceToRigidbodies {
    bool applyForce = true;
    float forceAmount = 10.0f;  // force units per hit

    PLATFORM_TYPE(AddForceToRigidbodies) {
        FIELD(applyForce);
        FIELD(forceAmount);
    }
};

}  // namespace Corvane
