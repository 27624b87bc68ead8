/*
 * Runs the player's weapon slots: it prepares the entries at level start, parks them, takes out
 * the first, and then turns input into switches. The steps are ordered by waits: entries are set
 * up at 0.1 s, the first weapon is registered with gc_AmmoManager at 0.2 s and taken out 0.5 s
 * later. A switch puts one weapon away, waits for that motion, refreshes the rest poses of the
 * next and takes it out. The manager's current weapon tells where a switch starts, and its
 * Weapon_ID must equal its index in Weapons.
 */
#include "weapons/WeaponHandler.h"

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/Stats.h"
#include "player/CorvaneFPSController.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"
#include "weapons/WeaponUpgradesHelper.h"
#include "weapons/gc_AmmoManager.h"

namespace Corvane {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

namespace {

// The procedural motion of an entry's weapon object; null without a weapon object or motion.
WeaponProceduralCorvane* weaponMotionOf(const WeaponClassification& entry) {
    SceneObject* weapon = entry.WeaponObject.get();
    return weapon ? weapon->getComponent<WeaponProceduralCorvane>() : nullptr;
}

// The pointer leads into the weapon's component and is valid no longer than that component. A
// firearm is looked for first, so its record wins if both kinds are present.
RecoilSpring* recoilOf(SceneObject& weapon) {
    if (auto* shooter = weapon.getComponent<WeaponShooter>()) return &shooter->recoilProperties;
    if (auto* melee = weapon.getComponent<WeaponMelee>()) return &melee->recoilProperties;
    return nullptr;
}

}  // namespace

void WeaponHandler::onCreate() {
    if (auto* stats = world().findService<platform::Stats>()) stats->declare(kWeaponSwitchesCounter);
    startRoutine(AwakeCoroutine());
}

void WeaponHandler::onStart() {
    // The weapons are active until they are parked at 0.1 s, and their sway pulls them toward a
    // rest position that is still zero; the pose they were placed with is the one before the
    // first physics step, which runs after this.
    for (WeaponClassification& entry : Weapons)
        if (entry.originalWeaponPosition == Vec3::zero()) entry.InitializeOriginalValues();
    startRoutine(Start());
}

void WeaponHandler::onFrame() {
    CorvaneFPSController* controller = object().getComponent<CorvaneFPSController>();
    if (!controller) return;
    const CorvaneFPSInputs& in = controller->Inputs;
    if (auto* input = world().findService<platform::Input>()) scrollWheelInput = input->axis(in.mouseScrollWheel);
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    if (!ammo || !ammo->_currentWeapon) return;
    // A request made during a reload, an equip or a throw is dropped, not queued. The
    // single-weapon test is needed because a step would wrap around to the same slot (0 + 1
    // becomes 0 again) and put away and take out the same weapon.
    if (ammo->isReloading || ammo->isEquipping || ammo->isThrowing || Weapons.size() == 1) return;
    // One switch per frame, the first request in this order wins.
    if (in.nextWeaponInput)
        TryEquipNextWeapon();
    else if (in.previousWeaponInput)
        TryEquipPreviousWeapon();
    else if (scrollWheelInput > 0.0f)
        TryEquipNextWeapon();
    else if (scrollWheelInput < 0.0f)
        TryEquipPreviousWeapon();
}

// ---- level start ---------------------------------------------------------------------------

void WeaponHandler::copyWeaponName(WeaponClassification& entry) {
    // Has to run before SetWeaponTransform, which builds its preference keys from the name. An
    // entry whose object has no procedural motion keeps the name it was given.
    WeaponProceduralCorvane* motion = weaponMotionOf(entry);
    if (!motion) return;
    if (motion->weaponType == WeaponType::Shooter) {
        if (auto* shooter = entry.WeaponObject->getComponent<WeaponShooter>()) entry.WeaponName = shooter->WeaponName;
    } else if (motion->weaponType == WeaponType::Melee) {
        if (auto* melee = entry.WeaponObject->getComponent<WeaponMelee>()) entry.WeaponName = melee->WeaponName;
    }
}

void WeaponHandler::setWeaponIds(WeaponClassification& entry, int index) {
    // The index is stored on the weapon component as well, because TryEquipNeighbour starts from
    // the weapon in the hands and needs its slot. The motion's weaponType, not the entry's
    // WeaponType, decides which component gets it.
    entry.Weapon_ID = index;
    WeaponProceduralCorvane* motion = weaponMotionOf(entry);
    if (!motion) return;
    if (motion->weaponType == WeaponType::Shooter) {
        if (auto* shooter = entry.WeaponObject->getComponent<WeaponShooter>()) shooter->Weapon_ID = index;
    } else if (motion->weaponType == WeaponType::Melee) {
        if (auto* melee = entry.WeaponObject->getComponent<WeaponMelee>()) melee->Weapon_ID = index;
    }
}

void WeaponHandler::applyPoseInUse(WeaponClassification& entry) {
    if (!entry.WeaponObject) return;
    // The capture comes before SetWeaponTransform, which falls back to the original pose when none
    // is stored.
    if (entry.originalWeaponPosition == Vec3::zero()) entry.InitializeOriginalValues();
    entry.SetWeaponTransform();
    // Only the scale is applied here; position and rotation reach the object through the equip
    // motion, which takeOut starts with them.
    entry.WeaponObject->setLocalScale(entry.WeaponScale);
}

// A weapon without a procedural motion is left untouched and stays active. The parked pose is an
// offset from the original pose, not from the pose in use.
void WeaponHandler::park(WeaponClassification& entry, bool applyParkedPose) {
    SceneObject* weapon = entry.WeaponObject.get();
    WeaponProceduralCorvane* motion = weaponMotionOf(entry);
    if (!weapon || !motion) return;
    if (applyParkedPose) {
        ProceduralEquipSway& equip = motion->_equipSway;
        weapon->setLocalPosition(equip.GetOffsetPositionForInit(entry.originalWeaponPosition));
        weapon->setLocalRotation(equip.GetOffsetRotationForInit(entry.originalWeaponRotation));
    }
    weapon->setActive(false);
}

platform::Routine WeaponHandler::AwakeCoroutine() {
    // Shorter than the 0.2 s in Start, so names, ids, ammunition and poses are in place before the
    // first weapon is registered.
    co_await platform::waitSeconds(0.1);
    if (Weapons.empty()) {
        co_await platform::nextFrame();
        co_return;
    }
    for (int i = 0; i < static_cast<int>(Weapons.size()); ++i) {
        WeaponClassification& entry = Weapons[static_cast<std::size_t>(i)];
        copyWeaponName(entry);
        setWeaponIds(entry, i);
        // The shop's upgrades first, so the magazine size they set is the one handed out.
        if (auto* upgrades = object().getComponent<WeaponUpgradesHelper>()) upgrades->UpgradeWeaponHandler();
        entry.SetAmmo();
        // Must come before park, which works from the original pose captured here.
        applyPoseInUse(entry);
        park(entry, true);
    }
}

platform::Routine WeaponHandler::Start() {
    co_await platform::waitSeconds(0.2);
    if (Weapons.empty()) co_return;
    WeaponClassification& first = Weapons.front();
    // Relies on SetAmmo having run in AwakeCoroutine, since the manager reads the magazine and
    // reserve counts from the weapon.
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->Initialize(first.WeaponObject, first.UIIcon);
    copyWeaponName(first);
    setRestPoses(first);
    startRoutine(EquipFirstWeapon(first.WeaponPosition, first.WeaponRotation));
}

platform::Routine WeaponHandler::EquipFirstWeapon(Vec3 /*_weaponPos*/, Vec3 /*_weaponRot*/) {
    co_await platform::waitSeconds(0.5);
    // The entry is fetched again after the wait instead of being held as a reference, because a
    // pickup may have grown the list and moved its entries.
    if (!Weapons.empty()) takeOut(Weapons.front());
}

// ---- switching -----------------------------------------------------------------------------

void WeaponHandler::setRestPoses(WeaponClassification& entry) {
    // Read again before each take-out, so a pose saved since the last one takes effect now. The
    // sway and the recoil each keep their own copy of the rest pose; left stale, they would pull
    // the weapon back to the old one.
    entry.SetWeaponTransform();
    SceneObject* weapon = entry.WeaponObject.get();
    if (!weapon) return;
    if (WeaponProceduralCorvane* motion = weapon->getComponent<WeaponProceduralCorvane>())
        motion->_weaponSway.defPos = entry.WeaponPosition;
    if (RecoilSpring* recoil = recoilOf(*weapon)) recoil->defRot = entry.WeaponRotation;
}

void WeaponHandler::takeOut(WeaponClassification& entry) {
    // Uses the pose in use, so setRestPoses has to run on the entry first.
    if (WeaponProceduralCorvane* motion = weaponMotionOf(entry))
        startRoutine(motion->_equipSway.EquipSwayCoroutine(entry.WeaponPosition, entry.WeaponRotation, entry.WeaponObject));
}

void WeaponHandler::putAway(WeaponClassification& entry) {
    if (WeaponProceduralCorvane* motion = weaponMotionOf(entry))
        startRoutine(motion->_equipSway.Un_EquipSwayCoroutine(
            entry.WeaponObject, platform::MemberRef<WeaponSway>(*motion, motion->_weaponSway)));
}

void WeaponHandler::aimOff() {
    if (WeaponShooter* firearm = world().findObjectOfType<WeaponShooter>())
        startRoutine(firearm->ironSightProperties.tweenIronSight(false));
}

void WeaponHandler::TryEquipNeighbour(int step) {
    aimOff();
    gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    // The slot is read from the weapon in the hands and not from the last switch, because
    // EquipCurrentWeapon changes that weapon without updating currentWeapon_ID.
    if (SceneObject* current = ammo ? ammo->_currentWeapon.get() : nullptr) {
        if (auto* shooter = current->getComponent<WeaponShooter>()) {
            currentWeapon_ID = shooter->Weapon_ID;
            nextWeapon_ID = currentWeapon_ID + step;
        } else if (auto* melee = current->getComponent<WeaponMelee>()) {
            currentWeapon_ID = melee->Weapon_ID;
            nextWeapon_ID = currentWeapon_ID + step;
        }
    }
    const int count = static_cast<int>(Weapons.size());
    // Wraps at both ends: with three weapons, stepping on from 2 gives 3 and becomes 0, while
    // stepping back from 0 gives -1 and becomes 2.
    if (nextWeapon_ID >= count) nextWeapon_ID = 0;
    if (nextWeapon_ID < 0) nextWeapon_ID = count - 1;
    EquipWeapon(currentWeapon_ID, nextWeapon_ID);
}

void WeaponHandler::TryEquipNextWeapon() { TryEquipNeighbour(+1); }

void WeaponHandler::TryEquipPreviousWeapon() { TryEquipNeighbour(-1); }

void WeaponHandler::EquipWeapon(int from_Weapon_ID, int to_Weapon_ID) {
    startRoutine(EquipWeaponCoroutine(from_Weapon_ID, to_Weapon_ID));
}

platform::Routine WeaponHandler::EquipWeaponCoroutine(int from_Weapon_ID, int to_Weapon_ID) {
    if (!validIndex(from_Weapon_ID) || !validIndex(to_Weapon_ID)) co_return;
    // Counted after the index check, so a refused switch does not show up in the counter.
    if (auto* stats = world().findService<platform::Stats>()) stats->add(kWeaponSwitchesCounter);
    const auto from = static_cast<std::size_t>(from_Weapon_ID);
    const auto to = static_cast<std::size_t>(to_Weapon_ID);
    // The manager moves to the new weapon before the old one is down, so from here on its current
    // weapon is the one being switched to.
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get())
        ammo->Initialize(Weapons[to].WeaponObject, Weapons[to].UIIcon);
    putAway(Weapons[from]);
    WeaponProceduralCorvane* fromMotion = weaponMotionOf(Weapons[from]);
    // The wait matches the outgoing weapon's equipDuration, so the next one appears only after
    // that time. Without a motion the wait is 0. The pointer is read before the routine suspends
    // and not used afterwards.
    co_await platform::waitSeconds(fromMotion ? fromMotion->_equipSway.equipDuration : 0.0f);
    setRestPoses(Weapons[to]);  // entries are only ever appended, so `to` is still valid
    takeOut(Weapons[to]);
}

// Takes the weapon out at once and puts no other away; UnequipCurrentWeapon is the separate
// counterpart for that.
void WeaponHandler::EquipCurrentWeapon(int index) {
    if (!validIndex(index)) return;
    aimOff();
    WeaponClassification& entry = Weapons[static_cast<std::size_t>(index)];
    if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.get()) ammo->Initialize(entry.WeaponObject, entry.UIIcon);
    setRestPoses(entry);
    takeOut(entry);
}

void WeaponHandler::UnequipCurrentWeapon(int index) {
    if (!validIndex(index)) return;
    aimOff();
    putAway(Weapons[static_cast<std::size_t>(index)]);
}

int WeaponHandler::GetWeaponID(const SceneObject* transform) const {
    for (std::size_t i = 0; i < Weapons.size(); ++i)
        if (transform && Weapons[i].WeaponObject == transform) return static_cast<int>(i);
    // 0 is also the index of the first slot, so a caller that must tell "not found" apart has to
    // check for itself.
    return 0;
}

// ---- pickups -------------------------------------------------------------------------------

void WeaponHandler::OnWeaponAdded() {
    const gc_AmmoManager* ammo = gc_AmmoManager::Instance.get();
    const SceneObject* current = ammo ? ammo->_currentWeapon.get() : nullptr;
    // Goes over the whole list, not just the new entry, so ids keep matching the indices. SetAmmo
    // is left out on purpose of the live counts: it would overwrite what the weapons already in
    // use have left.
    for (int i = 0; i < static_cast<int>(Weapons.size()); ++i) {
        WeaponClassification& entry = Weapons[static_cast<std::size_t>(i)];
        copyWeaponName(entry);
        setWeaponIds(entry, i);
        applyPoseInUse(entry);
        // The weapon in the hands must stay active and keep its place, so it is never parked here.
        if (!entry.WeaponObject || entry.WeaponObject == current) continue;
        const WeaponProceduralCorvane* motion = weaponMotionOf(entry);
        // The parked pose goes only to a weapon whose equip motion has not captured a rest pose
        // yet; the others are just deactivated where they are.
        park(entry, motion && !motion->_equipSway.restPoseCaptured());
    }
}

}  // namespace Corvane
