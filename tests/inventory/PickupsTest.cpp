// Weapon and throwable pickups: what the player's slots, the ammunition, the inventory buttons
// and the HUD line become, and when a pickup waits or acts once.
#include <gtest/gtest.h>

#include "inventory/InventoryScene.h"
#include "inventory/ThrowableItem_Pickup.h"
#include "inventory/Weapon_Pickup.h"

namespace {

using namespace testsupport;
using Corvane::ThrowableItem_Pickup;
using Corvane::Weapon_Pickup;
using Corvane::WeaponType;

// Puts pickups on the player in a fresh scene per case, steps frames and reads what changed:
// slots, ammunition, inventory buttons, message lines and counters. The two designs here are
// spares, weapons present in the scene but not yet held; a test asks for them through the scene
// options and finds them in slots.weapons after the held ones. Weapon tests that begin with held
// weapons call untilArmed first, since a pickup waits while the weapons are busy.
const WeaponDesign kShotgun{"Shotgun", WeaponType::Shooter, {0.2f, -0.2f, 0.45f}, {}};
const WeaponDesign kBat{"Bat", WeaponType::Melee, {0.3f, -0.3f, 0.3f}, {}};

// The fields are set before the next frame runs, so a caller can still add a sound or
// equipOnPickup before stepping. A null weapon is allowed and makes a pickup with nothing to give.
Weapon_Pickup& weaponPickup(InventoryScene& s, platform::SceneObject* weapon, int ammo = 100, int capacity = 20) {
    auto& pickup = s.triggerAtPlayer("Weapon Pickup").addComponent<Weapon_Pickup>();
    pickup.WeaponObject = weapon;
    pickup.Ammo = ammo;
    pickup.Capacity = capacity;
    pickup.PickupTextPrefab = s.pickupText;
    auto icon = std::make_shared<platform::Sprite>();
    icon->name = "Pickup Icon";
    pickup.UIIcon = icon;
    return pickup;
}

// The result points into the handler's own Weapons list, so use it before another pickup adds a
// slot. It is null when no slot has the name.
const Corvane::WeaponClassification* slotNamed(const InventoryScene& s, const std::string& name) {
    for (const auto& slot : s.slots.handler->Weapons)
        if (slot.WeaponName == name) return &slot;
    return nullptr;
}

TEST(WeaponPickups, GrantAWeaponOrItsAmmunitionAndSayWhat) {
    struct Case {
        const char* what;
        std::size_t weapon;  // index in the rig: 0-2 held, 3 the spare firearm, 4 the spare melee
        int ammo;
        const char* objectName;  // the weapon object's scene name, shown in the line
        const char* line;
        std::size_t slotsAfter;
        int reserveAfter;  // of the weapon's Shoot record; -1 for melee
        int magazineAfter;
        int capacityAfter;
    };
    // A new firearm takes the pickup's ammunition as its reserve and a full magazine of the
    // pickup's capacity: 100, 20 and 20. A held one only gains reserve: the rifle goes from 100 to
    // 130 with +30 and keeps its 15 rounds and capacity of 15, not the pickup's 20. Melee lines
    // show no amount, and -1 skips the ammunition checks.
    const Case cases[] = {
        {"new firearm", 3, 100, "SG-12", "Picked SG-12 (+100)", 4, 100, 20, 20},
        {"held firearm", 1, 30, "Rifle", "Picked Rifle (+30)", 3, 130, 15, 15},
        {"new melee", 4, 100, "Club", "Picked Club", 4, -1, 0, 0},
        {"held melee", 2, 100, "Knife", "Picked Knife", 3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryScene s([](InventorySceneOptions& o) { o.spare = {kShotgun, kBat}; });
        s.untilArmed();
        platform::SceneObject& weapon = *s.slots.weapons[c.weapon];
        // The message uses the scene object's name while slot and button use the design's, so the
        // new firearm reads SG-12 in the line and Shotgun in the inventory.
        weapon.setName(c.objectName);
        const std::size_t buttonsBefore = s.screenUi().allSlots_Weapons.size();
        ASSERT_FALSE(s.ammo().isEquipping);
        Weapon_Pickup& pickup = weaponPickup(s, &weapon, c.ammo);
        s.frames(3);
        EXPECT_FALSE(pickup.object().activeSelf());
        EXPECT_EQ(s.messageTexts(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(s.slots.handler->Weapons.size(), c.slotsAfter);
        const bool added = c.slotsAfter == 4;
        EXPECT_EQ(s.screenUi().allSlots_Weapons.size(), buttonsBefore + (added ? 1 : 0));
        if (c.reserveAfter >= 0) {
            const Corvane::Shoot& shot = weapon.getComponent<Corvane::WeaponShooter>()->shooterProperties;
            EXPECT_EQ(shot.totalAmmo, c.reserveAfter);
            EXPECT_EQ(shot.currentAmmo, c.magazineAfter);
            EXPECT_EQ(shot.ammoCapacity, c.capacityAfter);
        }
        if (added) {
            const std::string weaponName = c.weapon == 3 ? "Shotgun" : "Bat";
            EXPECT_EQ(s.names(s.screenUi().allSlots_Weapons).back(), weaponName);
            const auto* slot = slotNamed(s, weaponName);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->UIIcon, pickup.UIIcon);
            // Three weapons are held at the start, so the fourth gets the next index, 3.
            EXPECT_EQ(slot->Weapon_ID, 3);
        }
        EXPECT_EQ(s.counter("pickups"), 1.0);
        EXPECT_EQ(s.current(), 0);  // no equipOnPickup: the pistol stays in the hands
        // A message line lasts about a second: the throwable test below still sees one after 0.9
        // s, and here it must be gone after 1.05 s.
        s.run(1.05);
        EXPECT_TRUE(s.messageTexts().empty());
    }
}

// Sounds at a point with that clip, and where.
std::vector<platform::Vec3> soundsAt(InventoryScene& s, const std::string& clip) {
    std::vector<platform::Vec3> out;
    for (const auto& e : s.game.audio().events())
        if (e.kind == platform::AudioEvent::Kind::AtPoint && e.clip == clip) out.push_back(e.position);
    return out;
}

TEST(WeaponPickups, PlayTheirSoundFireTheirEventAndAPickupLineOnce) {
    InventoryScene s([](InventorySceneOptions& o) { o.spare = {kShotgun}; });
    s.game.dialogues->PickupDialoguesList = {makeClip("Pickup Line", 1.0f)};
    s.untilArmed();
    Weapon_Pickup& pickup = weaponPickup(s, s.slots.weapons[3].get());
    pickup.pickupSound = makeClip("Chime", 0.2f);
    int fired = 0;
    pickup.OnPickup.addListener([&] { ++fired; });
    // The player stays in the trigger for several frames after the handover, so acting twice would
    // show as a second event, sound or dialogue line.
    s.frames(10);
    EXPECT_EQ(fired, 1);
    const auto at = soundsAt(s, "Chime");
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], pickup.object().position());
    EXPECT_EQ(s.game.plays("Pickup Line"), 1);
}

// The reserve of the weapon in the hands is also kept in the ammunition manager and shown on the
// HUD. The pickup has to refresh both, not just the weapon's own record: 100 plus 40 must read 140
// there without a weapon switch.
TEST(WeaponPickups, AmmunitionForTheWeaponInTheHandsShowsAtOnce) {
    InventoryScene s;
    s.untilArmed();
    ASSERT_EQ(s.current(), 0);
    weaponPickup(s, s.slots.weapons[0].get(), 40);
    s.frames(3);
    EXPECT_EQ(s.ammo().currentWeaponTotalAmmo, 140);
    EXPECT_EQ(s.game.totalAmmoText->text, "140");
}

TEST(WeaponPickups, TheFirstWeaponOfAnEmptyHandedPlayerIsOutAfterTwoTenthsOfASecond) {
    // Nothing is held here, so the spare shotgun is weapon 0 and not 3.
    InventoryScene s([](InventorySceneOptions& o) {
        o.held = {};
        o.spare = {kShotgun};
    });
    s.run(1.0);
    Weapon_Pickup& pickup = weaponPickup(s, s.slots.weapons[0].get());
    ASSERT_FALSE(pickup.equipOnPickup);
    s.frames(3);
    ASSERT_EQ(s.slots.handler->Weapons.size(), 1u);
    // The slot exists after three frames but the weapon is not out yet; the next 0.25 s covers the
    // delay. It comes out although equipOnPickup is off, because the hands were empty.
    EXPECT_EQ(s.ammo()._currentWeapon.get(), nullptr);
    s.run(0.25);
    EXPECT_EQ(s.ammo()._currentWeapon.get(), s.slots.weapons[0].get());
}

TEST(WeaponPickups, EquipOnPickupSwitchesToANewWeaponButNotToTheOneInTheHands) {
    for (const bool inHands : {true, false}) {
        SCOPED_TRACE(inHands ? "copy of the weapon in the hands" : "new weapon");
        InventoryScene s([](InventorySceneOptions& o) { o.spare = {kShotgun}; });
        s.untilArmed();
        // The counter is compared as a difference, so a switch counted while arming does not
        // matter.
        const int switchesBefore = static_cast<int>(s.counter("weapon switches"));
        Weapon_Pickup& pickup = weaponPickup(s, s.slots.weapons[inHands ? 0 : 3].get());
        pickup.equipOnPickup = true;
        s.frames(3);
        EXPECT_EQ(s.ammo().isEquipping, !inHands);
        s.run(2.5);
        EXPECT_EQ(s.current(), inHands ? 0 : 3);
        EXPECT_EQ(static_cast<int>(s.counter("weapon switches")) - switchesBefore, inHands ? 0 : 1);
    }
}

// The player is already in the trigger when the reload blocks the pickup, and does not leave it.
// The pickup must therefore keep trying while the player stays inside; acting on the entry alone
// would never hand the weapon over.
TEST(WeaponPickups, WaitWhileTheWeaponsAreBusyAndActOnceTheyAreNot) {
    InventoryScene s([](InventorySceneOptions& o) { o.spare = {kShotgun}; });
    s.untilArmed();
    s.ammo().isReloading = true;
    Weapon_Pickup& pickup = weaponPickup(s, s.slots.weapons[3].get());
    s.frames(30);
    EXPECT_TRUE(pickup.object().activeSelf());
    EXPECT_EQ(s.slots.handler->Weapons.size(), 3u);
    s.ammo().isReloading = false;
    s.frames(3);
    EXPECT_FALSE(pickup.object().activeSelf());
    EXPECT_EQ(s.slots.handler->Weapons.size(), 4u);
    EXPECT_EQ(s.counter("pickups"), 1.0);
}

TEST(WeaponPickups, WithoutAWeaponObjectItLogsAndStays) {
    InventoryScene s;
    s.untilArmed();
    Weapon_Pickup& pickup = weaponPickup(s, nullptr);
    s.frames(3);
    EXPECT_TRUE(pickup.object().activeSelf());
    EXPECT_TRUE(s.rt.log().contains("Please assign the weapon object"));
    EXPECT_TRUE(s.messageTexts().empty());
    EXPECT_EQ(s.slots.handler->Weapons.size(), 3u);
    EXPECT_EQ(s.counter("pickups"), 0.0);
}

TEST(WeaponPickups, OnlyThePlayerPicksUp) {
    InventoryScene s([](InventorySceneOptions& o) { o.spare = {kShotgun}; });
    s.untilArmed();
    s.game.player->setTag("Untagged");
    Weapon_Pickup& pickup = weaponPickup(s, s.slots.weapons[3].get());
    s.frames(3);
    EXPECT_TRUE(pickup.object().activeSelf());
    EXPECT_EQ(s.slots.handler->Weapons.size(), 3u);
}

ThrowableItem_Pickup& throwablePickup(InventoryScene& s, const std::string& kind) {
    auto& pickup = s.triggerAtPlayer(kind + " Pickup").addComponent<ThrowableItem_Pickup>();
    pickup.itemName = kind;
    return pickup;
}

// Both entries arrive before a frame runs. Destroying the pickup does not prevent the second,
// because the object only goes with the next frame, so the pickup itself has to remember that it
// acted: the Molotov count goes from 2 to 3, not 4.
TEST(ThrowablePickups, AnEntryTwiceInOneStepHandsOverOnce) {
    InventoryScene s;
    s.frames(3);
    ThrowableItem_Pickup& pickup = throwablePickup(s, "Molotov");
    // A Ref turns false once its object is destroyed, whereas the plain pickup reference must not
    // be touched after the frame.
    platform::Ref<platform::SceneObject> object = &pickup.object();
    pickup.onTriggerEnter(*s.game.capsule);
    pickup.onTriggerEnter(*s.game.capsule);
    EXPECT_EQ(s.throwables->AllThrowables[1]._ItemQuantity, 3);
    s.frames(1);
    EXPECT_FALSE(object);  // destroyed
    EXPECT_EQ(s.throwables->AllThrowables[1]._ItemQuantity, 3);
    EXPECT_EQ(s.counter("pickups"), 1.0);
}

TEST(ThrowablePickups, ANeverOwnedKindBecomesUsableAndListedWhileTheHudKeepsTheSelection) {
    // The 4 is the designed quantity of a kind the player does not own. Start clears it, so the
    // pickup below leads to 1 and not 5.
    InventoryScene s([](InventorySceneOptions& o) { o.throwables = {{"Grenade", 9}, {"Molotov", 4, false}}; });
    s.frames(3);
    ASSERT_EQ(s.throwables->AllThrowables[1]._ItemQuantity, 0);  // not owned: none carried
    EXPECT_EQ(s.names(s.screenUi().allSlots_Throwables), (std::vector<std::string>{"Grenade"}));
    throwablePickup(s, "Molotov");
    s.frames(3);
    EXPECT_TRUE(s.throwables->AllThrowables[1].AddToInventory);
    EXPECT_EQ(s.throwables->AllThrowables[1]._ItemQuantity, 1);
    EXPECT_EQ(s.names(s.screenUi().allSlots_Throwables), (std::vector<std::string>{"Grenade", "Molotov"}));
    EXPECT_EQ(s.messageTexts(), (std::vector<std::string>{"Picked Molotov"}));
    EXPECT_EQ(s.throwables->_currentEquipped, 0);
    EXPECT_EQ(s.throwablesIcon->sprite, s.kindIcons[0]);
    EXPECT_EQ(s.throwablesCount->text, "9");
    s.run(0.9);
    EXPECT_EQ(s.messageTexts().size(), 1u);
    s.run(0.15);
    EXPECT_TRUE(s.messageTexts().empty());

    throwablePickup(s, "Grenade");  // the selected kind: 9 becomes 10 on the HUD
    s.frames(3);
    EXPECT_EQ(s.throwablesCount->text, "10");
    EXPECT_EQ(s.names(s.screenUi().allSlots_Throwables).size(), 2u);  // owned already: no new button
}

// No kind matches the name, so both counts, the messages and the counter have to stay as they are;
// the item must not go to the selected kind instead.
TEST(ThrowablePickups, AnUnknownKindChangesNothing) {
    InventoryScene s;
    s.frames(3);
    throwablePickup(s, "Flare");
    s.frames(3);
    EXPECT_EQ(s.throwables->AllThrowables[0]._ItemQuantity, 3);
    EXPECT_EQ(s.throwables->AllThrowables[1]._ItemQuantity, 2);
    EXPECT_TRUE(s.messageTexts().empty());
    EXPECT_EQ(s.counter("pickups"), 0.0);
}

}  // namespace
