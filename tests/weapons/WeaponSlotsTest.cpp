// The weapon slots: level start, switching, stored poses, ammunition, pickups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Stats.h"
#include "support/WeaponRig.h"

using namespace platform;
using namespace Corvane;
using testsupport::kFrame;
using testsupport::WeaponRig;
using Request = WeaponRig::Request;

namespace {

double switches(WeaponRig& rig) { return rig.rt.service<Stats>().get(kWeaponSwitchesCounter); }

Quat parkedRotation(const testsupport::WeaponDesign& design) {
    return Quat::euler(design.rotation) * Quat::euler(testsupport::kParkTilt);
}

// Brings weapon `index` into the hands of an armed rig and lets the switch finish.
void holdWeapon(WeaponRig& rig, int index) {
    rig.untilArmed();
    if (index == 0) return;
    rig.handler->EquipWeapon(0, index);
    rig.frames(150);
    ASSERT_EQ(rig.current(), index);
}

TEST(WeaponSlotsStart, NamesNumbersAndParksAtATenthRegistersAtAFifthTakesOutAtSevenTenths) {
    WeaponRig rig;
    rig.frames(5);  // 0.083 s
    for (std::size_t i = 0; i < rig.weapons.size(); ++i) {
        EXPECT_TRUE(rig.weapons[i]->activeSelf()) << i;
        EXPECT_EQ(rig.handler->Weapons[i].WeaponName, "");
    }
    rig.frames(1);  // 0.1 s
    for (std::size_t i = 0; i < rig.weapons.size(); ++i) {
        const WeaponClassification& e = rig.handler->Weapons[i];
        SCOPED_TRACE(rig.designs[i].name);
        EXPECT_EQ(e.WeaponName, rig.designs[i].name);
        EXPECT_EQ(e.Weapon_ID, static_cast<int>(i));
        if (WeaponShooter* s = rig.shooter(i))
            EXPECT_EQ(s->Weapon_ID, static_cast<int>(i));
        else
            EXPECT_EQ(rig.weapons[i]->getComponent<WeaponMelee>()->Weapon_ID, static_cast<int>(i));
        EXPECT_FALSE(rig.weapons[i]->activeSelf());
        EXPECT_EQ(rig.weapons[i]->localPosition(), rig.designs[i].position + testsupport::kParkOffset);
        EXPECT_EQ(rig.weapons[i]->localRotation(), parkedRotation(rig.designs[i]));
        EXPECT_EQ(e.originalWeaponPosition, rig.designs[i].position);
    }
    rig.frames(6);  // 0.2 s: not yet, 0.2 s after the first frame
    EXPECT_EQ(rig.current(), -1);
    rig.frames(1);
    EXPECT_EQ(rig.current(), 0);
    EXPECT_EQ(rig.currentWeaponImage->sprite, rig.icons[0]);
    EXPECT_EQ(rig.motion(0)._weaponSway.defPos, rig.designs[0].position);
    rig.frames(29);  // 0.7 s after the first frame, one frame short
    EXPECT_FALSE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(rig.equipSounds(0), 0);
    rig.frames(1);
    EXPECT_TRUE(rig.weapons[0]->activeSelf());
    EXPECT_TRUE(rig.ammo->isEquipping);
    EXPECT_EQ(rig.equipSounds(0), 1);
    // The take-out lasts equipDuration (1 s; its float loop timer needs one frame more).
    rig.frames(60);
    EXPECT_TRUE(rig.motion(0)._equipSway.isEquipSway);
    rig.frames(1);
    EXPECT_FALSE(rig.motion(0)._equipSway.isEquipSway);
    EXPECT_FALSE(rig.ammo->isEquipping);
    EXPECT_EQ(rig.weapons[0]->localPosition(), rig.designs[0].position);
    EXPECT_EQ(rig.weapons[0]->localRotation(), Quat::euler(rig.designs[0].rotation));
    EXPECT_FALSE(rig.weapons[1]->activeSelf());
    EXPECT_FALSE(rig.weapons[2]->activeSelf());
    EXPECT_EQ(switches(rig), 0.0);
}

TEST(WeaponSlotsStart, AnEmptyListLeavesThePlayerUnarmedAndTheFrameStepIdle) {
    WeaponRig rig(std::vector<testsupport::WeaponDesign>{});
    rig.frames(120);
    EXPECT_EQ(rig.ammo->_currentWeapon, nullptr);
    rig.request(Request::Next);
    rig.request(Request::ScrollUp);
    rig.frames(60);
    EXPECT_EQ(rig.ammo->_currentWeapon, nullptr);
    EXPECT_FALSE(rig.ammo->isEquipping);
    EXPECT_EQ(switches(rig), 0.0);
    EXPECT_TRUE(rig.rt.service<Stats>().has(kWeaponSwitchesCounter));
}

struct SwitchCase {
    const char* name;
    int from;
    Request request;
    int to;
};

TEST(WeaponSlotsSwitch, RequestsPickTheNeighbourWrapAroundAndSwapTheHudAtOnce) {
    const std::vector<SwitchCase> cases = {
        {"next from the first", 0, Request::Next, 1},
        {"next on the last gives the first", 2, Request::Next, 0},
        {"previous on the first gives the last", 0, Request::Previous, 2},
        {"previous from the middle", 1, Request::Previous, 0},
        {"scroll up is next", 1, Request::ScrollUp, 2},
        {"scroll down is previous", 1, Request::ScrollDown, 0},
        {"scroll down on the first gives the last", 0, Request::ScrollDown, 2},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        holdWeapon(rig, c.from);
        const double before = switches(rig);
        const int fromSounds = rig.equipSounds(static_cast<std::size_t>(c.from));
        rig.request(c.request);
        EXPECT_EQ(rig.current(), c.to);  // the HUD and counts switch at the start
        EXPECT_EQ(rig.currentWeaponImage->sprite, rig.icons[static_cast<std::size_t>(c.to)]);
        EXPECT_EQ(rig.handler->currentWeapon_ID, c.from);
        EXPECT_EQ(rig.handler->nextWeapon_ID, c.to);
        EXPECT_TRUE(rig.weapons[static_cast<std::size_t>(c.from)]->activeSelf());  // still putting away
        EXPECT_EQ(rig.equipSounds(static_cast<std::size_t>(c.from)), fromSounds + 1);
        rig.frames(150);
        EXPECT_EQ(switches(rig), before + 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.weapons[static_cast<std::size_t>(i)]->activeSelf(), i == c.to) << "weapon " << i;
        // The melee weapon hides the count texts; a firearm shows them.
        EXPECT_EQ(rig.currentAmmoText->color.a, c.to == 2 ? 0.0f : 1.0f);
    }
}

TEST(WeaponSlotsSwitch, OneWeaponNeverSwitches) {
    WeaponRig rig(std::vector<testsupport::WeaponDesign>{testsupport::threeWeapons().front()});
    rig.untilArmed();
    for (Request r : {Request::Next, Request::Previous, Request::ScrollUp, Request::ScrollDown}) rig.request(r);
    rig.frames(90);
    EXPECT_EQ(rig.current(), 0);
    EXPECT_TRUE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(rig.equipSounds(0), 1);  // the first take-out only
    EXPECT_EQ(switches(rig), 0.0);
}

TEST(WeaponSlotsSwitch, TwoRequestsInOneFrameLaunchOneSwitch) {
    WeaponRig rig;
    rig.untilArmed();
    rig.inputs().nextWeaponInput = true;
    rig.keys().setAxis("Mouse ScrollWheel", 1.0f);
    rig.request(Request::Next);
    rig.keys().setAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_EQ(rig.current(), 1);
    rig.frames(150);
    EXPECT_EQ(switches(rig), 1.0);
    EXPECT_FALSE(rig.weapons[0]->activeSelf());
    EXPECT_TRUE(rig.weapons[1]->activeSelf());
    EXPECT_FALSE(rig.weapons[2]->activeSelf());
}

TEST(WeaponSlotsSwitch, LastsBothDurationsAndLeavesTheOldWeaponTiltedWhereItWas) {
    auto designs = testsupport::threeWeapons();
    designs[0].equipDuration = 0.5f;
    designs[1].equipDuration = 0.75f;
    WeaponRig rig(designs);
    rig.untilArmed();
    const Vec3 restPos = rig.weapons[0]->localPosition();
    const Quat restRot = rig.weapons[0]->localRotation();
    rig.request(Request::Next);
    int frames = 1;
    int takeOutStart = -1;
    int putAwayEnd = -1;
    while (frames < 200) {
        rig.frames(1);
        ++frames;
        if (takeOutStart < 0 && rig.weapons[1]->activeSelf()) takeOutStart = frames;
        if (putAwayEnd < 0 && !rig.weapons[0]->activeSelf()) putAwayEnd = frames;
        if (takeOutStart > 0 && !rig.motion(1)._equipSway.isEquipSway) break;
    }
    // The new weapon comes out after the old one's 0.5 s; the switch ends after 0.5 + 0.75 s.
    EXPECT_EQ(takeOutStart - 1, 30);
    EXPECT_NEAR((frames - 1) * kFrame, 1.25, kFrame * 1.01);
    EXPECT_NEAR((putAwayEnd - 1) * kFrame, 0.5, kFrame * 1.01);
    // Put away: back at its starting position, with the put-away tilt.
    EXPECT_EQ(rig.weapons[0]->localPosition(), restPos);
    EXPECT_LT(angle(rig.weapons[0]->localRotation(), restRot * Quat::euler(testsupport::kParkTilt)), 0.01f);
    // The taken-out weapon eased from its parked pose to its captured rest pose.
    EXPECT_EQ(rig.weapons[1]->localPosition(), rig.designs[1].position);
    EXPECT_LT(angle(rig.weapons[1]->localRotation(), Quat::euler(rig.designs[1].rotation)), 0.01f);
    // And the next take-out of the first weapon eases it from the tilt back to its rest pose.
    rig.switchAndSettle(Request::Previous);
    ASSERT_TRUE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(rig.weapons[0]->localPosition(), rig.designs[0].position);
    EXPECT_LT(angle(rig.weapons[0]->localRotation(), Quat::euler(rig.designs[0].rotation)), 0.01f);
}

// The equipping flag is shared and cleared by whichever motion ends. With 1 s motions at 60
// frames per second the put-away's float timer reaches 0.9999997 s after 60 frames and runs
// one frame more, while the switch's 1 s wait started the take-out on the 60th frame.
TEST(WeaponSlotsSwitch, APutAwayEndingAfterTheTakeOutStartsClearsTheFlagAndAHeldButtonSwitchesOn) {
    WeaponRig rig;
    rig.untilArmed();
    rig.inputs().nextWeaponInput = true;  // held from here on
    rig.frames(1);                        // frame 0 of the switch: 0 -> 1
    ASSERT_EQ(rig.current(), 1);
    for (int f = 1; f < 60; ++f) {
        rig.frames(1);
        ASSERT_TRUE(rig.ammo->isEquipping) << f;
        ASSERT_FALSE(rig.weapons[1]->activeSelf()) << f;
        ASSERT_EQ(rig.current(), 1) << f;
    }
    rig.frames(1);  // 60: the wait is over, the take-out starts; the put-away is still on
    EXPECT_TRUE(rig.weapons[1]->activeSelf());
    EXPECT_TRUE(rig.motion(1)._equipSway.isEquipSway);
    EXPECT_TRUE(rig.weapons[0]->activeSelf());
    EXPECT_TRUE(rig.ammo->isEquipping);
    rig.frames(1);  // 61: the put-away ends and clears the shared flag under the take-out
    EXPECT_FALSE(rig.weapons[0]->activeSelf());
    EXPECT_FALSE(rig.ammo->isEquipping);
    EXPECT_TRUE(rig.motion(1)._equipSway.isEquipSway);
    EXPECT_EQ(rig.current(), 1);
    rig.frames(1);  // 62: the held button starts the next switch two frames into the take-out
    EXPECT_EQ(rig.current(), 2);
    EXPECT_EQ(switches(rig), 2.0);
    EXPECT_TRUE(rig.motion(1)._equipSway.isEquipSway);  // its take-out and put-away now both run
    // From here a held button switches about once a second instead of once per two-second
    // switch: each take-out's end clears the flag the next put-away set.
    rig.inputs().nextWeaponInput = true;
    int third = -1;
    for (int f = 63; f < 200 && third < 0; ++f) {
        rig.frames(1);
        if (rig.current() == 0) third = f;
    }
    EXPECT_EQ(third, 122);
    rig.inputs().nextWeaponInput = false;
    rig.frames(200);
    int active = 0;
    for (auto& w : rig.weapons) active += w->activeSelf() ? 1 : 0;
    EXPECT_EQ(rig.current(), 0);
    EXPECT_TRUE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(active, 1);
}

struct PoseCase {
    const char* name;
    bool storePosX;
    bool storeOthers;
    Vec3 position, rotation, scale;  // expected pose in use
    bool logged;
};

TEST(WeaponSlotsPose, TheStoredPoseAppliesWhenItsPosXKeyExists) {
    const auto original = testsupport::threeWeapons().front();
    const std::vector<PoseCase> cases = {
        {"all nine stored", true, true, {0.1f, -0.3f, 0.6f}, {0.0f, 90.0f, 0.0f}, {1.5f, 1.5f, 2.0f}, true},
        {"PosX_ alone decides; the others read 0", true, false, {0.1f, 0.0f, 0.0f}, {}, {}, true},
        {"without PosX_ the original pose applies", false, true, original.position, original.rotation, Vec3::one(),
         false},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        Preferences& p = rig.prefs();
        if (c.storePosX) p.setFloat("PosX_Pistol", 0.1f);
        if (c.storeOthers) {
            p.setFloat("PosY_Pistol", -0.3f);
            p.setFloat("PosZ_Pistol", 0.6f);
            p.setFloat("RotX_Pistol", 0.0f);
            p.setFloat("RotY_Pistol", 90.0f);
            p.setFloat("RotZ_Pistol", 0.0f);
            p.setFloat("ScaleX_Pistol", 1.5f);
            p.setFloat("ScaleY_Pistol", 1.5f);
            p.setFloat("ScaleZ_Pistol", 2.0f);
        }
        rig.untilArmed();
        const WeaponClassification& e = rig.handler->Weapons[0];
        EXPECT_EQ(e.WeaponPosition, c.position);
        EXPECT_EQ(e.WeaponRotation, c.rotation);
        EXPECT_EQ(e.WeaponScale, c.scale);
        EXPECT_EQ(rig.weapons[0]->localScale(), c.scale);
        EXPECT_EQ(rig.motion(0)._weaponSway.defPos, c.position);
        EXPECT_EQ(rig.shooter(0)->recoilProperties.defRot, c.rotation);
        EXPECT_EQ(e.originalWeaponPosition, original.position);  // the originals are never the stored pose
        const std::string line = "WeaponRotation" + toString(c.rotation);
        EXPECT_EQ(rig.rt.log().contains(line), c.logged) << line;
    }
}

TEST(WeaponSlotsPose, SaveWeaponTransformWritesTheNineKeysOfTheCurrentPose) {
    WeaponRig rig;
    rig.untilArmed();
    rig.weapons[0]->setLocalPosition({0.5f, 0.25f, -1.0f});
    rig.weapons[0]->setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    rig.weapons[0]->setLocalScale({2.0f, 3.0f, 4.0f});
    rig.handler->Weapons[0].SaveWeaponTransform();
    Preferences& p = rig.prefs();
    const std::vector<std::pair<std::string, float>> keys = {
        {"PosX_Pistol", 0.5f},   {"PosY_Pistol", 0.25f},  {"PosZ_Pistol", -1.0f},
        {"RotX_Pistol", 0.0f},   {"RotY_Pistol", 30.0f},  {"RotZ_Pistol", 0.0f},
        {"ScaleX_Pistol", 2.0f}, {"ScaleY_Pistol", 3.0f}, {"ScaleZ_Pistol", 4.0f}};
    for (const auto& [key, value] : keys) {
        EXPECT_TRUE(p.hasKey(key)) << key;
        EXPECT_NEAR(p.getFloat(key, -99.0f), value, 1e-4f) << key;
    }
}

struct AmmoCase {
    const char* name;
    int ammo, capacity, currentAmmo;
    int magazine;  // what the firearm starts with
};

TEST(WeaponSlotsAmmo, AFirearmStartsWithItsMagazineAndReserveAndAZeroMagazineMeansFull) {
    const std::vector<AmmoCase> cases = {
        {"0 means a full magazine", 100, 15, 0, 15},
        {"7 of 15 gives 7", 40, 15, 7, 7},
        {"a full one stays full", 12, 30, 30, 30},
    };
    for (const AmmoCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRig rig;
        for (auto& e : rig.handler->Weapons) {
            e.Ammo = c.ammo;
            e.Capacity = c.capacity;
            e.CurrentAmmo = c.currentAmmo;
        }
        rig.frames(13);  // prepared at 0.1 s, registered at 0.2 s
        for (std::size_t i = 0; i < 2; ++i) {
            const Shoot& s = rig.shooter(i)->shooterProperties;
            EXPECT_EQ(s.currentAmmo, c.magazine) << i;
            EXPECT_EQ(s.ammoCapacity, c.capacity) << i;
            EXPECT_EQ(s.totalAmmo, c.ammo) << i;
        }
        EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, c.magazine);
        EXPECT_EQ(rig.ammo->currentWeaponCapacity, c.capacity);
        EXPECT_EQ(rig.ammo->currentWeaponTotalAmmo, c.ammo);
        EXPECT_EQ(rig.currentAmmoText->text, std::to_string(c.magazine));
        EXPECT_EQ(rig.totalAmmoText->text, std::to_string(c.ammo));
    }
}

TEST(WeaponSlotsAmmo, ASwitchLoadsTheCountsTheWeaponKeptAndAMeleeWeaponHidesThem) {
    WeaponRig rig;
    rig.handler->Weapons[1].CurrentAmmo = 3;
    rig.untilArmed();
    rig.shooter(0)->shooterProperties.currentAmmo = 9;  // spent while in the hands
    rig.request(Request::Next);
    EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, 3);
    EXPECT_EQ(rig.currentAmmoText->text, "3");
    EXPECT_EQ(rig.currentAmmoText->color.a, 1.0f);
    rig.frames(150);
    rig.request(Request::Next);
    EXPECT_EQ(rig.current(), 2);
    EXPECT_EQ(rig.currentAmmoText->color.a, 0.0f);
    EXPECT_EQ(rig.totalAmmoText->color.a, 0.0f);
    EXPECT_EQ(rig.currentAmmoText->text, "3");  // left as it was
    rig.frames(150);
    rig.request(Request::Next);
    EXPECT_EQ(rig.ammo->currentWeaponCurrentAmmo, 9);
    EXPECT_EQ(rig.currentAmmoText->color.a, 1.0f);
}

TEST(WeaponSlotsPickup, OnWeaponAddedLeavesTheHeldWeaponInTheHandsAndParksTheNewOne) {
    WeaponRig rig;
    rig.handler->Weapons.pop_back();  // the knife waits in the rig, inactive, not yet carried
    rig.weapons[2]->setActive(false);
    rig.untilArmed();
    rig.switchAndSettle(Request::Next);
    rig.switchAndSettle(Request::Previous);  // the rifle has been out: it rests put away, tilted
    ASSERT_EQ(rig.current(), 0);
    const Vec3 rifleAt = rig.weapons[1]->localPosition();
    ASSERT_EQ(rifleAt, rig.designs[1].position);
    rig.weapons[0]->setLocalPosition({0.21f, -0.2f, 0.4f});  // swayed a little
    rig.handler->Weapons.push_back(rig.entryFor(2));
    rig.handler->OnWeaponAdded();
    EXPECT_EQ(rig.current(), 0);
    EXPECT_TRUE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(rig.weapons[0]->localPosition(), Vec3(0.21f, -0.2f, 0.4f));
    EXPECT_FALSE(rig.weapons[1]->activeSelf());
    EXPECT_EQ(rig.weapons[1]->localPosition(), rifleAt);  // its rest pose is captured: left as it is
    EXPECT_FALSE(rig.weapons[2]->activeSelf());
    EXPECT_EQ(rig.weapons[2]->localPosition(), rig.designs[2].position + testsupport::kParkOffset);
    EXPECT_EQ(rig.weapons[2]->localRotation(), parkedRotation(rig.designs[2]));
    const WeaponClassification& added = rig.handler->Weapons[2];
    EXPECT_EQ(added.WeaponName, "Knife");
    EXPECT_EQ(added.Weapon_ID, 2);
    EXPECT_EQ(rig.weapons[2]->getComponent<WeaponMelee>()->Weapon_ID, 2);
    EXPECT_EQ(added.originalWeaponPosition, rig.designs[2].position);
    rig.switchAndSettle(Request::Previous);
    EXPECT_EQ(rig.current(), 2);  // the new entry is the last
    EXPECT_TRUE(rig.weapons[2]->activeSelf());
    EXPECT_EQ(rig.weapons[2]->localPosition(), rig.designs[2].position);
}

// A save copies the slot list and writes zeros for the originals into its copy; the live list
// keeps them, and only InitializeOriginalValues ever writes them.
TEST(WeaponSlotsPickup, ACopyOfTheSlotsWithZeroedOriginalsLeavesTheLiveSlotsAlone) {
    WeaponRig rig;
    rig.untilArmed();
    std::vector<WeaponClassification> saved = rig.handler->Weapons;
    for (WeaponClassification& e : saved) {
        e.originalWeaponPosition = Vec3::zero();
        e.originalWeaponRotation = Vec3::zero();
    }
    rig.handler->Weapons.push_back(rig.entryFor(0));  // a pickup re-initializes every entry
    rig.handler->Weapons.pop_back();
    rig.handler->OnWeaponAdded();
    rig.switchAndSettle(Request::Next);
    rig.switchAndSettle(Request::Previous);
    EXPECT_EQ(rig.handler->Weapons[0].originalWeaponPosition, rig.designs[0].position);
    EXPECT_EQ(rig.handler->Weapons[1].originalWeaponRotation, rig.designs[1].rotation);
    EXPECT_EQ(rig.weapons[0]->localPosition(), rig.designs[0].position);
    EXPECT_EQ(rig.motion(0)._weaponSway.defPos, rig.designs[0].position);
    EXPECT_EQ(saved[0].originalWeaponPosition, Vec3::zero());
}

TEST(WeaponSlotsOperations, GetWeaponIdFindsTheEntryOrGivesZero) {
    WeaponRig rig;
    SceneObject& stranger = rig.rt.createObject("Stranger");
    const std::vector<std::pair<const SceneObject*, int>> cases = {
        {rig.weapons[0].get(), 0}, {rig.weapons[2].get(), 2}, {&stranger, 0}, {nullptr, 0}};
    for (const auto& [object, id] : cases) EXPECT_EQ(rig.handler->GetWeaponID(object), id);
    rig.handler->Weapons.clear();
    EXPECT_EQ(rig.handler->GetWeaponID(rig.weapons[2].get()), 0);
}

TEST(WeaponSlotsOperations, UnequipPutsAwayAndEquipCurrentTakesOutWithoutASwitch) {
    WeaponRig rig;
    rig.untilArmed();
    rig.handler->UnequipCurrentWeapon(0);
    EXPECT_TRUE(rig.ammo->isEquipping);
    rig.frames(62);
    EXPECT_FALSE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(rig.current(), 0);  // still registered: a throw puts it back afterwards
    rig.handler->EquipCurrentWeapon(1);
    EXPECT_EQ(rig.current(), 1);
    EXPECT_TRUE(rig.weapons[1]->activeSelf());
    rig.frames(62);
    EXPECT_EQ(rig.weapons[1]->localPosition(), rig.designs[1].position);
    EXPECT_FALSE(rig.weapons[0]->activeSelf());
    EXPECT_EQ(switches(rig), 0.0);
}

}  // namespace
