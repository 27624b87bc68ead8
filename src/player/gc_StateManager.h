#pragma once
// gc_StateManager: the scene's player-state hub and the player's awareness sensor.
//
// It mirrors the player's locomotion state (written by the controller every frame) and the
// equipped firearm's state (written by the firearm), and turns them into the radius of an
// invisible trigger sphere around the player, tagged "AwarenessTrigger" on layer 13, that tells
// zombies and combatants the player can be heard.
//
// Lifecycle:
// - onCreate: Player = the object tagged "Player"; Instance = this; AddTriggerToPlayer().
// - onPhysicsStep: the radius rule (0, then the running or the firing radius). The runtime
//   raises contacts only after every physics-step call, so the 0-then-final write within one
//   step is never seen by a listener.
// - onDestroy: Instance reads as none.
#include "SharedTypes.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "platform/physics/Colliders.h"

namespace Corvane {

inline constexpr int kAwarenessSensorLayer = 13;
inline constexpr const char* kAwarenessTag = "AwarenessTrigger";
inline constexpr const char* kAwarenessSensorName = "Awareness Sensor";

class gc_StateManager : public platform::Component {
public:
    PlayerStates currentPlayerState = PlayerStates::Idle;
    WeaponState currentWeaponState = WeaponState::Idle;
    static inline platform::SceneInstance<gc_StateManager> Instance;
    platform::Ref<platform::SceneObject> Player;
    platform::Ref<platform::SceneObject> sensorCollider;
    float sensorRadius = 5.0f;
    float radiusWhileRunning = 0.0f;   // overwritten at the player's start with Locomotion.HearRange
    float radiusWhileShooting = 0.0f;  // written by the equipped firearm from its hear range

    // Creates the "Awareness Sensor" object under Player: a trigger sphere of radius 0.
    void AddTriggerToPlayer();
    // sensorRadius = r, and the sensor sphere's radius = r.
    void SetTriggerRadius(float radius);
    // The sphere on the sensor object, or null before AddTriggerToPlayer / after its loss.
    platform::SphereCollider* sensorSphere() const;

    void onCreate() override;
    void onPhysicsStep() override;
    void onDestroy() override;

    PLATFORM_TYPE(gc_StateManager) {
        FIELD(currentPlayerState, platform::kRuntime);
        FIELD(currentWeaponState, platform::kRuntime);
        FIELD(Player, platform::kRuntime);
        FIELD(sensorCollider, platform::kRuntime);
        FIELD(sensorRadius);
        FIELD(radiusWhileRunning);
        FIELD(radiusWhileShooting);
    }

private:
    platform::Ref<platform::SphereCollider> sensorSphere_;
};

// The radius rule of one physics step, as a pure function of what it reads.
struct AwarenessInputs {
    PlayerStates playerState = PlayerStates::Idle;
    WeaponState weaponState = WeaponState::Idle;
    bool reloading = false;
    bool equipping = false;
    int currentAmmo = 0;
    bool inventoryOpen = false;
    float radiusWhileRunning = 0.0f;
    float radiusWhileShooting = 0.0f;
};
float awarenessRadius(const AwarenessInputs& in);

}  // namespace Corvane
