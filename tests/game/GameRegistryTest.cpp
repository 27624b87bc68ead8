/*
 * Checks which component type names each registration function adds, by comparing them with
 * hand-written lists, one per subsystem. The same lists are merged into one set, and the registry
 * filled by the game's own function has to match that set exactly. A type added to, moved between
 * or dropped from a subsystem therefore fails here until its list is edited.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameRegistry.h"
#include "combatants/CombatantsRegistry.h"
#include "hud/HudRegistry.h"
#include "inventory/InventoryRegistry.h"
#include "menus/MenusRegistry.h"
#include "persistence/PersistenceRegistry.h"
#include "platform/Reflection.h"
#include "player/PlayerRegistry.h"
#include "weapons/WeaponsRegistry.h"
#include "world/WorldRegistry.h"
#include "zombies/ZombiesRegistry.h"

namespace {

// A set drops order and repeats, so comparisons by name do not depend on the order of
// registration, and a name held twice looks the same as one held once.
std::set<std::string> namesIn(const platform::Registry& r) {
    std::set<std::string> names;
    for (const auto* t : r.types()) names.insert(t->name);
    return names;
}

// Each subsystem registers its own component types, and the game's registry is their union.
TEST(GameRegistry, EachSubsystemRegistersItsOwnTypesAndTheGameAllOfThem) {
    struct Subsystem {
        const char* name;
        std::function<void(platform::Registry&)> registerTypes;
        // Expected names; a missing name and an extra one both break the equality test below.
        std::set<std::string> types;
    };
    const Subsystem subsystems[] = {
        {"player",
         Corvane::registerPlayerComponents,
         {"CorvaneFPSController", "gc_StateManager", "CameraController", "JoystickInput", "TouchCameraInput",
          "ButtonInput", "MobileControlsRig"}},
        {"weapons",
         Corvane::registerWeaponsComponents,
         {"gc_AmmoManager", "WeaponShooter", "WeaponProceduralCorvane", "WeaponHandler", "WeaponMelee",
          "CrosshairProceduralCorvane", "ProjectilesPooler", "DontGoThroughThings", "ShellCollision", "WeaponProjectile",
          "WeaponUpgradesHelper"}},
        {"inventory", Corvane::registerInventoryComponents,
         {"Inventory", "PowerupsManager", "ItemIdentifier_Weapons", "ItemIdentifier_Powerups", "ItemIdentifier_Throwables",
          "Powerups_HUD", "Powerups_Pickup", "Weapon_Pickup", "ThrowableItem_Pickup"}},
        {"zombies",
         Morvid::registerZombiesComponents,
         {"MorvidZombieStateManager", "WaypointsPath", "OffMeshLinkIdentifier", "AudioTarget", "AudioTargetEnabler",
          "MorvidZombieFood", "SpawnHelper", "ToggleZombieMotion", "ZombieTurnOnSpot", "ZombieAttack", "DropItems"}},
        {"combatants", Corvane::registerCombatantsComponents, {"ShooterAIStateManager", "Turret", "TurretProjectile"}},
        {"world",
         Corvane::registerWorldComponents,
         {"WeaponThrowable", "ThrowableItem", "DestructibleProps", "Healthbar", "ThrowablesHandler", "changrsceane",
          "hudAppaire", "LoadOnClick", "SimpleRotation", "DoorAction", "DoorKey"}},
        {"hud", Corvane::registerHudComponents, {"gc_PlayerHealthManager", "gc_PlayerDialoguesManager", "GameOver"}},
        {"persistence",
         Corvane::registerPersistenceComponents,
         {"PlayerSaver", "SaveComponentsHelper", "SaveTrigger", "SaveSlotsHelper", "LoadSlotsHelper", "SaveUIController"}},
        {"menus",
         Corvane::registerMenusComponents,
         {"MainMenuFader", "MainMenuAudioManager", "MainMenuController", "MainMenuSceneSelection", "SceneObject",
          "MainMenuCharIK", "MainMenuShopController", "ShopAttributeInitializer", "OptionsMenuController",
          "AdsShowRewardedVideo", "AdsShowVideo", "ApplicationManager"}},
    };
    std::set<std::string> all;
    for (const Subsystem& s : subsystems) {
        // A new registry for each row keeps one subsystem's names out of the next row's
        // comparison.
        platform::Registry r;
        s.registerTypes(r);
        EXPECT_EQ(namesIn(r), s.types) << s.name;
        // Merges the expected names, not the registered ones, so the check of the whole game does
        // not lean on what the subsystem functions did.
        all.insert(s.types.begin(), s.types.end());
    }
    platform::Registry game;
    Corvane::registerGameComponents(game);
    EXPECT_EQ(namesIn(game), all);
    // Counts entries instead of names: a type entered twice leaves the name set equal but makes
    // the size one larger than the union.
    EXPECT_EQ(game.types().size(), all.size()) << "no type registered twice";
}

}  // namespace
