#pragma once
// Fuzz target for a stored player record read back into the game's PlayerSaver, as a resumed
// level does when the player object is enabled: the bytes are the record under "Slot1" (and
// "LastSavedKey" names it) in a small level with the player's weapon slots, a throwables handler
// and the scene's weapon register.
//
// Properties: nothing crashes; a record that does not read leaves the designer's slots as they
// were and arms no resume; one that reads leaves only entries bound to a registered weapon (a
// firearm or melee entry with its weapon object, a throwable with its arm and thrown template),
// and its record reads back from its own written form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/PlayerSaver.h"
#include "persistence/SaveComponentsHelper.h"
#include "platform/Runtime.h"
#include "platform/json/JsonSerializer.h"
#include "platform/services/Modules.h"
#include "platform/store/Preferences.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponShooter.h"
#include "world/ThrowableItem.h"
#include "world/ThrowablesHandler.h"
#include "world/WeaponThrowable.h"

namespace fuzzing {

inline bool playerSaver(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    using namespace Corvane;
    RuntimeSettings settings;
    settings.installServices = [](Runtime& rt) {
        installStoreServices(rt);
        installLevelServices(rt);
    };
    Runtime rt(settings);
    rt.log().setCapture(false);
    auto& prefs = rt.service<Preferences>();
    prefs.setString("Slot1", std::string_view(reinterpret_cast<const char*>(data), size));
    prefs.setString("LastSavedKey", "Slot1");

    rt.beginBatch();
    SceneObject& player = rt.createObject("Player");
    SceneObject& camera = rt.createObject("Main Camera", &player);
    SceneObject& rig = rt.createObject("Weapon Camera", &camera);
    auto& pistol = rt.createObject("Pistol", &rig).addComponent<WeaponShooter>();
    pistol.WeaponName = "Pistol";
    auto& knife = rt.createObject("Knife", &rig).addComponent<WeaponMelee>();
    knife.WeaponName = "Knife";
    auto& arm = rt.createObject("Grenade Arm", &rig).addComponent<WeaponThrowable>();
    arm.ItemName = "Grenade";
    auto& item = rt.createObject("Grenade", &rt.levelTemplates()).addComponent<ThrowableItem>();
    auto& handler = player.addComponent<WeaponHandler>();
    WeaponClassification slot;
    slot.WeaponObject = &pistol.object();
    handler.Weapons = {slot};
    auto& throwables = player.addComponent<ThrowablesHandler>();
    Throwables entry;
    entry.ItemName = "Grenade";
    entry.Throwable = &arm;
    entry._ThrowableItem = &item;
    throwables.AllThrowables = {entry};
    auto& helper = rt.createObject("Save Register").addComponent<SaveComponentsHelper>();
    helper.ShooterWeapons = {Ref<WeaponShooter>(&pistol)};
    helper.MeleeWeapons = {Ref<WeaponMelee>(&knife)};
    helper.ThrowableItems = {Ref<WeaponThrowable>(&arm)};
    auto& saver = player.addComponent<PlayerSaver>();
    rt.endBatch();  // the saver's enable reads the record

    if (!saver.resumePending()) {
        if (handler.Weapons.size() != 1 || handler.Weapons[0].WeaponObject.get() != &pistol.object()) __builtin_trap();
        if (throwables.AllThrowables.size() != 1) __builtin_trap();
        return false;
    }
    for (const WeaponClassification& w : handler.Weapons) {
        const bool bound = w.WeaponType == WeaponType::Shooter || w.WeaponType == WeaponType::Melee;
        if (bound && !w.WeaponObject) __builtin_trap();
    }
    for (const Throwables& t : throwables.AllThrowables)
        if (t.Throwable.get() != &arm || t._ThrowableItem.get() != &item) __builtin_trap();
    std::string error;
    const std::string written = toJson(saver, &error);
    if (written.empty() || !fromJson(written, saver, &error) || toJson(saver) != written) __builtin_trap();
    return true;
}

}  // namespace fuzzing
