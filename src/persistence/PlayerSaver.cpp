/*
 * Moves the player's state between the live components and a JSON record in the preferences.
 * Saving gathers position, weapon slots, throwables and health into this component's own fields,
 * then serializes the component itself. Restoring runs the other way: the text fills the fields,
 * which are then pushed out to the handlers and the controller, with weapon references looked up
 * again by name. The fields are thus a staging copy, while the handlers hold the live lists. A
 * successful restore leaves a flag set that onTriggerEnter later consumes.
 */
#include "persistence/PlayerSaver.h"

#include "hud/gc_PlayerHealthManager.h"
#include "persistence/SaveComponentsHelper.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveTrigger.h"
#include "platform/SceneObject.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/json/JsonSerializer.h"
#include "platform/physics/Colliders.h"
#include "platform/store/Preferences.h"
#include "player/CorvaneFPSController.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"
#include "world/ThrowablesHandler.h"

namespace Corvane {

namespace {

// The name the weapon component of a slot's object carries ("" without one).
std::string weaponNameOf(const WeaponClassification& slot) {
    const platform::SceneObject* o = slot.WeaponObject.get();
    if (!o) return {};
    // The firearm component is looked for first, so an object carrying both kinds answers with the
    // firearm's name.
    if (const auto* s = o->getComponent<WeaponShooter>()) return s->WeaponName;
    if (const auto* m = o->getComponent<WeaponMelee>()) return m->WeaponName;
    return {};
}

void countStat(platform::World& world, const char* name) {
    if (auto* stats = world.findService<platform::Stats>()) stats->add(name);
}

}  // namespace

// Health is read from gc_PlayerHealthManager, while a restore writes it to the controller. Where a
// source component is missing, its field keeps what an earlier gather or a loaded record left
// there.
void PlayerSaver::GetPlayerData() {
    PlayerPosition = object().position();
    if (const auto* handler = object().getComponent<WeaponHandler>()) {
        PlayerWeapons = handler->Weapons;  // a copy: the zeros below must not reach the live slots
        for (WeaponClassification& slot : PlayerWeapons) {
            const platform::SceneObject* o = slot.WeaponObject.get();
            const auto* shooter = o ? o->getComponent<WeaponShooter>() : nullptr;
            if (!shooter) continue;
            // Ammunition lives in the weapon's component, so it is copied into the slot to travel
            // with the record: with 90 rounds in total and 12 current, the slot stores Ammo 90 and
            // CurrentAmmo 12, and RetrieveWeaponsFromHelper writes both back.
            slot.Ammo = shooter->shooterProperties.totalAmmo;
            slot.CurrentAmmo = shooter->shooterProperties.currentAmmo;
            slot.originalWeaponPosition = platform::Vec3{};
            slot.originalWeaponRotation = platform::Vec3{};
        }
    }
    if (const auto* throwables = object().getComponent<ThrowablesHandler>())
        PlayerThrowables = throwables->AllThrowables;
    if (const auto* display = gc_PlayerHealthManager::Instance.get()) PlayerCurrentHealth = display->currentHealth;
}

void PlayerSaver::SavePlayerData(std::string _sKey) {
    GetPlayerData();
    std::string error;
    const std::string record = platform::toJson(*this, &error);
    // An empty text means the serializer failed. Leaving before the first write keeps the slot's
    // previous record and the resume key as they were.
    if (record.empty()) {
        world().log().error("PlayerSaver: the player's record cannot be written (" + error + "); nothing saved");
        return;
    }
    auto* prefs = world().findService<platform::Preferences>();
    if (!prefs) return;
    prefs->setString(_sKey, record);
    prefs->setString(SaveKeys::kLastSavedKey, _sKey);
    prefs->setString(SaveKeys::loadedScene(_sKey), world().activeSceneName());
    prefs->flush();
    countStat(world(), SaveKeys::kSavesCounter);
    world().log().info("Data Saved with key : " + _sKey);
}

void PlayerSaver::onCreate() {
    if (auto* stats = world().findService<platform::Stats>()) {
        stats->declare(SaveKeys::kSavesCounter);
        stats->declare(SaveKeys::kLoadsCounter);
    }
}

void PlayerSaver::onEnable() {
    // Looked up before the restore, which re-binds through it; without a register, saved firearms,
    // melee weapons and throwables are all skipped.
    _saveComponentsHelper = world().findObjectOfType<SaveComponentsHelper>();
    auto* prefs = world().findService<platform::Preferences>();
    if (!prefs) return;
    SlotKey = prefs->getString(SaveKeys::kLastSavedKey);
    if (!prefs->hasKey(SlotKey)) return;  // nothing to resume: the level starts as designed
    SetPlayerData();
}

bool PlayerSaver::SetPlayerData() {
    world().log().info("Data Retrieved from Key : " + SlotKey);
    const auto* prefs = world().findService<platform::Preferences>();
    if (!prefs) return false;
    // Kept before the read replaces the lists: the loaded entries are re-bound from them.
    if (const auto* handler = object().getComponent<WeaponHandler>()) designerWeapons_ = handler->Weapons;
    if (const auto* throwables = object().getComponent<ThrowablesHandler>())
        designerThrowables_ = throwables->AllThrowables;
    // The read overwrites SlotKey with the other fields, so the key is held aside. A game resumed
    // from "A" and then saved under "B" stores a record under "B" whose SlotKey still says "A";
    // reading it back must leave "B" here.
    const std::string slot = SlotKey;
    std::string error;
    // The player's position and the handlers' lists are changed only after this read succeeds, so
    // a failure leaves them as the scene built them.
    if (!platform::fromJson(prefs->getString(slot), *this, &error)) {
        world().log().warning("PlayerSaver: the record under \"" + slot + "\" does not read (" + error +
                              "); starting fresh");
        return false;
    }
    SlotKey = slot;  // the key it was read from, whatever the text held
    object().setPosition(PlayerPosition);
    RetrieveWeaponsFromHelper();
    if (object().getComponent<ThrowablesHandler>()) RetrieveThrowablesFromHelper();
    if (auto* controller = object().getComponent<CorvaneFPSController>())
        controller->Health.currentHealth = PlayerCurrentHealth;
    InvokeOnResumeEvent = true;
    countStat(world(), SaveKeys::kLoadsCounter);
    return true;
}

// Rebuilds the handler's slots in saved order. Slots of a type other than Shooter or Melee need no
// lookup and are kept with the object reference the record gave them.
void PlayerSaver::RetrieveWeaponsFromHelper() {
    auto* handler = object().getComponent<WeaponHandler>();
    if (!handler) return;
    handler->Weapons.clear();
    const SaveComponentsHelper* helper = _saveComponentsHelper.get();
    std::vector<WeaponClassification> kept;
    for (WeaponClassification& slot : PlayerWeapons) {
        if (slot.WeaponType == WeaponType::Shooter || slot.WeaponType == WeaponType::Melee) {
            const bool shooter = slot.WeaponType == WeaponType::Shooter;
            platform::SceneObject* weapon = !helper   ? nullptr
                                            : shooter ? helper->ReturnShooterWeapon(slot.WeaponName)
                                                      : helper->ReturnMeleeWeapon(slot.WeaponName);
            slot.WeaponObject = weapon;
            if (!weapon) {
                world().log().warning("PlayerSaver: saved weapon \"" + slot.WeaponName +
                                      "\" is not in the scene's SaveComponentsHelper; skipped");
                continue;
            }
            if (auto* firearm = shooter ? weapon->getComponent<WeaponShooter>() : nullptr) {
                firearm->shooterProperties.totalAmmo = slot.Ammo;
                firearm->shooterProperties.currentAmmo = slot.CurrentAmmo;
            }
        }
        // The empty-name test matters because weaponNameOf gives "" for a slot without a weapon:
        // two unnamed slots would otherwise match and pass on an icon.
        for (const WeaponClassification& designed : designerWeapons_)
            if (!slot.WeaponName.empty() && weaponNameOf(designed) == slot.WeaponName) {
                slot.UIIcon = designed.UIIcon;
                break;
            }
        kept.push_back(slot);
    }
    // The copy must come before the move, after which the contents of kept can no longer be relied
    // on.
    PlayerWeapons = kept;
    handler->Weapons = std::move(kept);
}

void PlayerSaver::RetrieveThrowablesFromHelper() {
    auto* handler = object().getComponent<ThrowablesHandler>();
    if (!handler) return;
    handler->AllThrowables.clear();
    const SaveComponentsHelper* helper = _saveComponentsHelper.get();
    std::vector<Throwables> kept;
    for (Throwables& entry : PlayerThrowables) {
        entry.Throwable = helper ? helper->ReturnThrowableWeapon(entry.ItemName) : nullptr;
        for (const Throwables& designed : designerThrowables_)
            if (designed.ItemName == entry.ItemName) {
                entry._ThrowableItem = designed._ThrowableItem;
                entry._ItemIcon = designed._ItemIcon;
                break;
            }
        // The arm has to come from the register. Where no designer entry has the name, the
        // template reference read from the record stands, and the entry passes if that reference
        // resolves.
        if (!entry.Throwable || !entry._ThrowableItem) {
            world().log().warning("PlayerSaver: saved throwable \"" + entry.ItemName +
                                  "\" has no registered arm or thrown template; skipped");
            continue;
        }
        kept.push_back(entry);
    }
    PlayerThrowables = kept;
    handler->AllThrowables = std::move(kept);
}

void PlayerSaver::onTriggerEnter(platform::Collider& other) {
    if (!InvokeOnResumeEvent) return;
    // Volumes without a SaveTrigger leave the flag set, so the replay waits for a save point.
    auto* point = other.object().getComponent<SaveTrigger>();
    if (!point) return;
    InvokeOnResumeEvent = false;  // before the events: one that re-enters must not replay them
    point->InvokeResumeEvents();
}

}  // namespace Corvane
