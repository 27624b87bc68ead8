/*
 * Runs a door from the player's look to its movement. The trigger callbacks set canInteract and
 * the prompt, onFrame turns the interaction input into CheckDoorStatus, and that either refuses or
 * calls OpenDoor or CloseDoor, which start the clip or blend routines through startMove.
 * inCorutine is shared by the routines and onFrame and blocks input while a move runs. Initialize
 * must come first, because the look test depends on the part list it collects and the prompt on
 * the objects it finds by name.
 */
#include "world/DoorAction.h"

#include <algorithm>

#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

void DoorAction::onCreate() { Initialize(); }

void DoorAction::Initialize() {
    _source = &object().addComponent<platform::AudioSource>();
    // Cleared before collecting so that a repeated call does not list the parts twice.
    allTransforms.clear();
    collectParts(object());
    platform::World& w = world();
    if (auto* icon = w.find("InteractionIcon")) InteractionIcon = icon->getComponent<platform::CanvasGroup>();
    if (auto* text = w.find("InteractionText")) InteractionTextComponent = text->getComponent<platform::Text>();
    _cpm = w.findObjectOfType<CrosshairProceduralCorvane>();
    if (auto* zone = object().getComponent<platform::Collider>()) zone->setTrigger(true);
    if (auto* stats = w.findService<platform::Stats>()) stats->declare(kDoorsOpenedCounter);
    UpdateCorrespondingSwitches();
}

// Walks the hierarchy depth first and adds descendants but not the root itself, so a ray hit
// reported on the root object does not count as looking at the door. Children attached after
// Initialize are not in the list.
void DoorAction::collectParts(platform::SceneObject& parent) {
    for (platform::SceneObject* child : parent.children()) {
        allTransforms.emplace_back(child);
        collectParts(*child);
    }
}

bool DoorAction::isPart(const platform::SceneObject* candidate) const {
    // The null test on the candidate matters: a handle whose part is gone also yields null, and
    // would otherwise match a hit that has no object.
    return candidate && std::any_of(allTransforms.begin(), allTransforms.end(),
                                    [&](const auto& part) { return part.get() == candidate; });
}

void DoorAction::UpdateCorrespondingSwitches() {
    // One list for the whole group: the members' lists are copies of this one, kept equal by
    // writing it to every member whenever a member changes the group.
    std::vector<platform::Ref<DoorAction>>& members = CorrespondingSwitches;
    // Goes by index because emplace_back may reallocate the list, which would invalidate
    // iterators. This door is added only when the list has a live member, so a door with no group
    // keeps an empty list. Example: if A lists just B, A's list becomes B, A and B receives the
    // same two entries, after which a change made at B reaches A as well.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i].get()) continue;
        const bool listed =
            std::any_of(members.begin(), members.end(), [&](const auto& member) { return member.get() == this; });
        if (!listed) members.emplace_back(this);
    }
    for (const auto& member : std::vector<platform::Ref<DoorAction>>(members)) {
        DoorAction* door = member.get();
        if (!door) continue;
        // The member's previous list is replaced, not merged.
        if (door != this) door->CorrespondingSwitches = members;
        door->isOpen = isOpen;
        door->inCorutine = inCorutine;
    }
}

void DoorAction::onTriggerEnter(platform::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (auto* camera = other.object().getComponentInChildren<CameraController>(true)) cam = &camera->object();
}

void DoorAction::onTriggerStay(platform::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    const platform::SceneObject* eye = cam.get();
    if (!eye) return;
    auto* physics = world().findService<platform::PhysicsWorld>();
    // Reset on each call so that a miss does not leave the previous contact in the field.
    hitInfo = {};
    const bool hit = physics && physics->raycast(eye->position(), eye->forward(), hitInfo, kLookDistance);
    canInteract = hit && isPart(hitInfo.bodyObject);
    ToggleInteractionText(canInteract);
}

void DoorAction::onTriggerLeave(platform::Collider& /*other*/) {
    canInteract = false;
    if (auto* icon = InteractionIcon.get()) icon->setAlpha(0.0f);
    if (auto* crosshair = _cpm.get()) crosshair->disableCrosshair = false;
}

void DoorAction::ToggleInteractionText(bool show) {
    if (auto* icon = InteractionIcon.get()) icon->setAlpha(show ? 1.0f : 0.0f);
    // The crosshair flag follows the prompt in both directions, so hiding the prompt brings the
    // crosshair back.
    if (auto* crosshair = _cpm.get()) crosshair->disableCrosshair = show;
    if (!show) return;
    if (auto* text = InteractionTextComponent.get()) {
        text->text = needsKey ? InteractionText_Locked : InteractionText_Open;
        // Open wins over locked: an open door that needs a key offers to close, matching
        // CheckDoorStatus, which refuses only a closed door.
        if (isOpen) text->text = InteractionText_Close;
    }
}

void DoorAction::onFrame() {
    if (!canInteract) return;
    // For a door with a clip player the flag is recomputed from the clips here; without one, the
    // value left by the blend routines stands.
    if (const platform::ClipPlayer* clips = DoorAnimation.get())
        inCorutine = clips->isPlaying(OpenAnimation) || clips->isPlaying(CloseAnimation);
    if (inCorutine) return;
    const CorvaneFPSController* player = CorvaneFPSController::Instance.get();
    if (!player || !player->Inputs.interactionInput) return;
    CheckDoorStatus();
}

void DoorAction::CheckDoorStatus() {
    if (!isOpen && needsKey) {
        platform::AudioSource* source = _source.get();
        // The silence test keeps repeated tries from stacking the sound; OnLocked still runs on
        // each try.
        if (LockedSound && source && !source->isPlaying()) source->playOneShot(LockedSound);
        OnLocked.invoke();
        return;
    }
    if (!isOpen)
        OpenDoor();
    else
        CloseDoor();
}

// There is no key check here, since that belongs to CheckDoorStatus, so an event wired straight to
// this operation opens a locked door too. isOpen changes before the group update because that call
// copies it to the members, and OnOpen comes last so its listeners find the group and the counter
// up to date.
void DoorAction::OpenDoor() {
    if (isOpen) return;
    isOpen = true;
    if (OpenSound)
        if (auto* source = _source.get()) source->playOneShot(OpenSound);
    startMove(true);
    UpdateCorrespondingSwitches();
    if (auto* stats = world().findService<platform::Stats>()) stats->add(kDoorsOpenedCounter);
    OnOpen.invoke();
}

void DoorAction::CloseDoor() {
    if (!isOpen) return;
    isOpen = false;
    if (CloseSound)
        if (auto* source = _source.get()) source->playOneShot(CloseSound);
    startMove(false);
    UpdateCorrespondingSwitches();
    OnClose.invoke();
}

void DoorAction::startMove(bool shouldOpen) {
    switch (_DoorActionType) {
        case DoorActionType::Animation:
            if (auto* clips = DoorAnimation.get()) clips->play(shouldOpen ? OpenAnimation : CloseAnimation);
            break;
        case DoorActionType::LerpPosition: startRoutine(LerpPosition(shouldOpen)); break;
        case DoorActionType::LerpRotation: startRoutine(LerpRotation(shouldOpen)); break;
        // Two routines run side by side, each with its own elapsed time but sharing LerpDuration
        // and inCorutine.
        case DoorActionType::LerpPositionRotation:
            startRoutine(LerpPosition(shouldOpen));
            startRoutine(LerpRotation(shouldOpen));
            break;
    }
}

// Blends between the two configured positions, not from where the door stands, and closing simply
// swaps the ends. With LerpDuration 2 and 0.5 s frames, the ratios written are 0, 0.25, 0.5 and
// 0.75, and the next pass ends the routine.
platform::Routine DoorAction::LerpPosition(bool shouldOpen) {
    const platform::Vec3 from = shouldOpen ? FromPosition : ToPosition;
    const platform::Vec3 to = shouldOpen ? ToPosition : FromPosition;
    for (float elapsed = 0.0f;;) {
        // Tested before the division, so a duration of 0 ends at once without moving the door.
        if (elapsed >= LerpDuration) {
            inCorutine = false;
            co_return;
        }
        inCorutine = true;
        object().setPosition(platform::lerp(from, to, elapsed / LerpDuration));
        elapsed += world().time().delta();
        co_await platform::nextFrame();
    }
}

// Same timing as LerpPosition; the Euler angles become quaternions once, up front, and the blend
// runs between those.
platform::Routine DoorAction::LerpRotation(bool shouldOpen) {
    const platform::Quat from = platform::Quat::euler(shouldOpen ? FromRotation : ToRotation);
    const platform::Quat to = platform::Quat::euler(shouldOpen ? ToRotation : FromRotation);
    for (float elapsed = 0.0f;;) {
        if (elapsed >= LerpDuration) {
            inCorutine = false;
            co_return;
        }
        inCorutine = true;
        object().setRotation(platform::lerp(from, to, elapsed / LerpDuration));
        elapsed += world().time().delta();
        co_await platform::nextFrame();
    }
}

// Affects this door alone, because the group update does not copy needsKey, and it leaves isOpen
// as it is.
void DoorAction::ToogleDoorFromMethod(bool value) { needsKey = value; }

}  // namespace Corvane
