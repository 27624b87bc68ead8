#pragma once
// DoorAction: a door on its root object. The root's own collider is the interaction zone (made a
// trigger at creation); the visible parts are its descendants. A player in the zone who looks at
// a part from at most 10 m sees the prompt ("InteractionIcon" / "InteractionText", crosshair
// hidden) and opens or closes the door with the interaction input; a door that needs a key
// answers only with the locked sound and OnLocked.
//
// Lifecycle:
// - onCreate: Initialize (audio source, parts, prompt pieces, crosshair, zone, group).
// - zone enter ("Player"): takes the camera among the entering object's children.
// - zone stay ("Player", camera known): the 10-m look ray on all layers decides canInteract.
// - zone leave (any collider): canInteract false, prompt hidden.
// - onFrame: with canInteract and no move running, the interaction input runs CheckDoorStatus.
//
// Groups: every member ends up holding the same member list (this door included) and copies of
// this door's isOpen and inCorutine; the other members do not move.
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/Audio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Ui.h"
#include "weapons/CrosshairProceduralCorvane.h"
#include "world/DoorActionType.h"

namespace Corvane {

inline constexpr const char* kDoorsOpenedCounter = "doors opened";

class DoorAction : public platform::Component {
public:
    static constexpr float kLookDistance = 10.0f;  // m

    DoorActionType _DoorActionType = DoorActionType::Animation;
    bool needsKey = false;
    std::string InteractionText_Open = "Open Door";
    std::string InteractionText_Close = "Close Door";
    std::string InteractionText_Locked = "Locked !!!";
    platform::Ref<platform::ClipPlayer> DoorAnimation;
    std::string OpenAnimation = "Door_Open";
    std::string CloseAnimation = "Door_Close";
    float LerpDuration = 2.0f;    // s
    platform::Vec3 FromRotation;  // closed world rotation, Euler degrees
    platform::Vec3 ToRotation;    // open world rotation, Euler degrees
    platform::Vec3 FromPosition;  // closed world position
    platform::Vec3 ToPosition;    // open world position
    platform::AudioClipRef OpenSound;
    platform::AudioClipRef CloseSound;
    platform::AudioClipRef LockedSound;
    std::vector<platform::Ref<DoorAction>> CorrespondingSwitches;
    platform::Event OnOpen;
    platform::Event OnClose;
    platform::Event OnLocked;
    platform::Ref<platform::AudioSource> _source;
    platform::Ref<platform::SceneObject> cam;
    bool isOpen = false;
    bool canInteract = false;
    platform::RaycastHit hitInfo;
    std::vector<platform::Ref<platform::SceneObject>> allTransforms;
    platform::Ref<platform::CanvasGroup> InteractionIcon;
    platform::Ref<platform::Text> InteractionTextComponent;
    platform::Ref<CrosshairProceduralCorvane> _cpm;
    bool inCorutine = false;

    void Initialize();
    // Shares this door's member list with every member (adding this door to it) and copies this
    // door's isOpen and inCorutine to every member.
    void UpdateCorrespondingSwitches();
    // Closed and locked: the locked sound (only if the source is silent) and OnLocked; closed:
    // OpenDoor; open: CloseDoor (even when a key is needed again).
    void CheckDoorStatus();
    void OpenDoor();
    void CloseDoor();
    // Each frame until LerpDuration has elapsed: the world position (rotation) at
    // elapsed / LerpDuration between the closed and open values; no snap to the end value.
    platform::Routine LerpPosition(bool shouldOpen);
    platform::Routine LerpRotation(bool shouldOpen);
    void ToggleInteractionText(bool show);
    // true locks the door, false unlocks it (for designer-wired events).
    void ToogleDoorFromMethod(bool value);

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerLeave(platform::Collider& other) override;

    PLATFORM_TYPE(DoorAction) {
        FIELD(_DoorActionType);
        FIELD(needsKey);
        FIELD(InteractionText_Open);
        FIELD(InteractionText_Close);
        FIELD(InteractionText_Locked);
        FIELD(DoorAnimation);
        FIELD(OpenAnimation);
        FIELD(CloseAnimation);
        FIELD(LerpDuration);
        FIELD(FromRotation);
        FIELD(ToRotation);
        FIELD(FromPosition);
        FIELD(ToPosition);
        FIELD(OpenSound);
        FIELD(CloseSound);
        FIELD(LockedSound);
        FIELD(CorrespondingSwitches);
        FIELD(OnOpen);
        FIELD(OnClose);
        FIELD(OnLocked);
        FIELD(_source, platform::kRuntime);
        FIELD(cam, platform::kRuntime);
        FIELD(isOpen, platform::kRuntime);
        FIELD(canInteract, platform::kRuntime);
        FIELD(allTransforms, platform::kRuntime);
        FIELD(InteractionIcon, platform::kRuntime);
        FIELD(InteractionTextComponent, platform::kRuntime);
        FIELD(_cpm, platform::kRuntime);
        FIELD(inCorutine, platform::kRuntime);
        OPERATION(ToogleDoorFromMethod);
        OPERATION(OpenDoor);
        OPERATION(CloseDoor);
    }

private:
    // The clip or the move routines for the door's type, toward open or closed.
    void startMove(bool shouldOpen);
    bool isPart(const platform::SceneObject* object) const;
    void collectParts(platform::SceneObject& parent);
};

}  // namespace Corvane
