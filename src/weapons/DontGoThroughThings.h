#pragma once
// DontGoThroughThings: keeps a fast rigid body from passing through thin colliders between two
// physics steps. When the body moved farther in one step than its smallest half-extent, a ray
// from its previous position along the move finds the first solid collider (or level geometry)
// it crossed, and the body is put back just in front of it (`partialExtent` before the hit).
//
// Lifecycle: onStart takes the body and collider of its object and measures the collider (the
// object must carry both; without them the component does nothing); onPhysicsStep checks the
// move since the previous step, before the step's contacts are evaluated, so the contact with
// the collider it stopped at is raised in the same step. onEnable (after the start) measures from
// where the body is again: a pooled bullet lent out anew must not be checked along the jump from
// where it was handed back.
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/physics/Colliders.h"

namespace Corvane {

class DontGoThroughThings : public platform::Component {
public:
    bool sendTriggerMessage = false;  // not used
    platform::LayerMaskField layerMask{platform::kAllLayers};
    float skinWidth = 0.1f;  // share of the smallest extent left between body and hit
    float minimumExtent = 0.0f;
    float partialExtent = 0.0f;
    float sqrMinimumExtent = 0.0f;
    platform::Vec3 previousPosition;
    platform::Ref<platform::Rigidbody> myRigidbody;
    platform::Ref<platform::Collider> myCollider;

    void onStart() override;
    void onEnable() override;
    void onPhysicsStep() override;

    PLATFORM_TYPE(DontGoThroughThings) {
        FIELD(sendTriggerMessage);
        FIELD(layerMask);
        FIELD(skinWidth);
        FIELD(minimumExtent, platform::kRuntime);
        FIELD(partialExtent, platform::kRuntime);
        FIELD(sqrMinimumExtent, platform::kRuntime);
        FIELD(previousPosition, platform::kRuntime);
        FIELD(myRigidbody, platform::kRuntime);
        FIELD(myCollider, platform::kRuntime);
    }

private:
    bool remeasure_ = false;
};

}  // namespace Corvane
