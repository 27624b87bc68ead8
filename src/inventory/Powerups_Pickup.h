#pragma once
// Powerups_Pickup: a powerup lying in the level. Its child "PickupHUD" is a small label turned
// to the main camera every frame ("Pickup\n" + the kind's name, the kind's icon at
// "PickupHUD/Container/Icon", mirrored in x so it reads right while facing the camera). A
// "Player"-tagged collider entering its trigger credits one powerup of the kind with this
// pickup's parameters for that kind, shows "Picked " + the kind's name, plays the sound and a
// pickup line, and deactivates the pickup.
//
// Lifecycle:
// - onCreate: finds "PickupMessagesContainer".
// - onStart: makes its collider a trigger, SetChildUI, starts SetLookAt.
#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Corvane {

class Powerups_Pickup : public platform::Component {
public:
    PowerupType _PowerupType = PowerupType::Healthkit;
    platform::AudioClipRef pickupSound;
    platform::Ref<platform::SceneObject> PickupTextPrefab;
    int healthAmount = 50;
    float InvincibilityDuration = 10.0f;
    float SpeedBoostAmount = 5.0f;
    float SpeedBoostDuration = 10.0f;
    int DamageMultiplierAmount = 2;
    float DamageMultiplierDuration = 10.0f;
    float InfiniteAmmoDuration = 10.0f;

    void SetChildUI();
    void ShowPickupMessage();
    platform::Routine SetLookAt();

    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;

    PLATFORM_TYPE(Powerups_Pickup) {
        FIELD(_PowerupType);
        FIELD(pickupSound);
        FIELD(PickupTextPrefab);
        FIELD(healthAmount);
        FIELD(InvincibilityDuration);
        FIELD(SpeedBoostAmount);
        FIELD(SpeedBoostDuration);
        FIELD(DamageMultiplierAmount);
        FIELD(DamageMultiplierDuration);
        FIELD(InfiniteAmmoDuration);
        FIELD(PickupHUD, platform::kPrivate | platform::kRuntime);
        FIELD(PickupMessagesContainer, platform::kPrivate | platform::kRuntime);
    }

private:
    platform::Ref<platform::SceneObject> PickupHUD;
    platform::Ref<platform::SceneObject> PickupMessagesContainer;
};

}  // namespace Corvane
