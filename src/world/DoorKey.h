#pragma once
// DoorKey: a key pickup that unlocks a list of doors. Its own collider is made a trigger at
// creation; while a "Player" collider stays in it the prompt shows InteractionText, and the
// interaction input (or autoPickup, with no input) takes the key: every listed door stops
// needing a key, the pickup sound plays where the key lies, OnPickup runs and the key object is
// destroyed. Until then it turns rotateSpeed degrees per frame about its own up axis.
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"
#include "weapons/CrosshairProceduralCorvane.h"
#include "world/DoorAction.h"

namespace Corvane {

inline constexpr const char* kKeysTakenCounter = "keys taken";

class DoorKey : public platform::Component {
public:
    std::vector<platform::Ref<DoorAction>> CorrespondingSwitches;  // the doors it unlocks
    platform::AudioClipRef pickupSound;
    std::string InteractionText = "Pickup Key";
    bool autoPickup = false;
    bool rotateKey = true;
    float rotateSpeed = 5.0f;  // degrees per frame
    platform::Event OnPickup;
    platform::Ref<platform::CanvasGroup> InteractionIcon;
    platform::Ref<platform::Text> InteractionTextComponent;
    platform::Ref<CrosshairProceduralCorvane> _cpm;
    bool hasPicked = false;

    void Initialize();
    void PickupKey();
    // Shows the prompt only while the key is not taken; otherwise hides it.
    void ToggleInteractionText(bool show);

    void onCreate() override;
    void onFrame() override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerLeave(platform::Collider& other) override;

    PLATFORM_TYPE(DoorKey) {
        FIELD(CorrespondingSwitches);
        FIELD(pickupSound);
        FIELD(InteractionText);
        FIELD(autoPickup);
        FIELD(rotateKey);
        FIELD(rotateSpeed);
        FIELD(OnPickup);
        FIELD(InteractionIcon, platform::kRuntime);
        FIELD(InteractionTextComponent, platform::kRuntime);
        FIELD(_cpm, platform::kRuntime);
        FIELD(hasPicked, platform::kRuntime);
        OPERATION(PickupKey);
    }
};

}  // namespace Corvane
