// The shop's stored values taken over by the weapons of a level at the slots' preparation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/WeaponRig.h"
#include "weapons/WeaponUpgradesHelper.h"

using namespace platform;
using namespace Corvane;
using testsupport::WeaponRig;

namespace {

// Past the slots' preparation at 0.1 s, before the first take-out.
void prepare(WeaponRig& rig) { rig.frames(8); }

// The suffix is what follows the weapon's name in a stored key, so FireRate on the pistol is read
// from "Pistol_fireRate". Spelling and case matter: that suffix starts with a small f, and
// MeleeAttackDistance maps to the shorter "_AttackDistance". The casts of 6 and -1 check that a
// value outside the named types yields an empty suffix.
TEST(WeaponUpgradesKeys, EachTypeHasItsSuffixAndOthersNone) {
    const std::pair<WeaponUpgradesTypes, const char*> rows[] = {
        {WeaponUpgradesTypes::ShootRange, "_ShootRange"},     {WeaponUpgradesTypes::FireRate, "_fireRate"},
        {WeaponUpgradesTypes::HearRange, "_HearRange"},       {WeaponUpgradesTypes::Damage, "_Damage"},
        {WeaponUpgradesTypes::MeleeAttackDistance, "_AttackDistance"}, {WeaponUpgradesTypes::AmmoCapacity, "_AmmoCapacity"},
        {static_cast<WeaponUpgradesTypes>(6), ""},            {static_cast<WeaponUpgradesTypes>(-1), ""},
    };
    // The enum is printed as an int so that a failure shows which row broke, including the two
    // values that have no name.
    for (const auto& [type, suffix] : rows) EXPECT_EQ(upgradeKeySuffix(type), suffix) << static_cast<int>(type);
}

// The order is proved by currentAmmo: it reads 30 after the preparation, which needs the stored
// capacity to be in place before the magazine is filled.
TEST(WeaponUpgradesLevel, StoredValuesReachTheFirearmBeforeItsAmmunitionIsSet) {
    WeaponRig rig;
    rig.player->addComponent<WeaponUpgradesHelper>();
    // One row ties a stored key to one field it should change. A row with an empty key stores
    // nothing and reads a further field fed by the key of an earlier row, as maxDamage is by
    // "Pistol_Damage".
    struct Row {
        const char* key;
        float stored;
        std::function<float(WeaponRig&)> read;
        float expected;
    };
    // The fractions are chosen to tell truncation from rounding: 37.9 must give 37, not 38, and
    // 30.9 must give 30, not 31. The three ranges and rates are floats and arrive unchanged.
    const Row rows[] = {
        {"Pistol_ShootRange", 150.5f, [](WeaponRig& r) { return r.shooter(0)->shooterProperties.ShootRange; }, 150.5f},
        {"Pistol_fireRate", 12.25f, [](WeaponRig& r) { return r.shooter(0)->shooterProperties.fireRate; }, 12.25f},
        {"Pistol_HearRange", 33.0f, [](WeaponRig& r) { return r.shooter(0)->shooterProperties.HearRange; }, 33.0f},
        // One stored damage gives minimum and maximum, truncated toward zero.
        {"Pistol_Damage", 37.9f, [](WeaponRig& r) { return float(r.shooter(0)->bulletHitProperties.minDamage); }, 37.0f},
        {"", 0.0f, [](WeaponRig& r) { return float(r.shooter(0)->bulletHitProperties.maxDamage); }, 37.0f},
        // Capacity is truncated toward zero, and the magazine handed out is the new size.
        {"Pistol_AmmoCapacity", 30.9f, [](WeaponRig& r) { return float(r.handler->Weapons[0].Capacity); }, 30.0f},
        {"", 0.0f, [](WeaponRig& r) { return float(r.shooter(0)->shooterProperties.ammoCapacity); }, 30.0f},
        {"", 0.0f, [](WeaponRig& r) { return float(r.shooter(0)->shooterProperties.currentAmmo); }, 30.0f},
    };
    // Every key is stored before the first frame, because the weapons take the values over during
    // the preparation that follows.
    for (const Row& row : rows)
        if (*row.key) rig.prefs().setFloat(row.key, row.stored);
    prepare(rig);
    for (const Row& row : rows) EXPECT_FLOAT_EQ(row.read(rig), row.expected) << row.key;
}

// Damage lands in _MeleeAttack and the distance in _MeleeAttackRange, so both structs are checked.
// As with the pistol, 37.9 is cut to 37 for minimum and maximum alike, while the distance stays a
// float.
TEST(WeaponUpgradesLevel, TheMeleeWeaponTakesItsDamageAndAttackDistance) {
    WeaponRig rig;
    rig.player->addComponent<WeaponUpgradesHelper>();
    rig.prefs().setFloat("Knife_Damage", 37.9f);
    rig.prefs().setFloat("Knife_AttackDistance", 4.5f);
    rig.prefs().setFloat("Knife_ShootRange", 999.0f);  // not a melee attribute
    prepare(rig);
    const auto* knife = rig.weapons[2]->getComponent<WeaponMelee>();
    EXPECT_EQ(knife->_MeleeAttack.minDamage, 37);
    EXPECT_EQ(knife->_MeleeAttack.maxDamage, 37);
    EXPECT_FLOAT_EQ(knife->_MeleeAttackRange.AttackDistance, 4.5f);
}

// Keys of another weapon, of no weapon at all, or no helper on the player: designer values stay.
TEST(WeaponUpgradesLevel, WithoutItsKeysOrWithoutTheHelperAWeaponKeepsItsDesignerValues) {
    // With the helper, the pistol and knife face keys that belong to others; without it, even the
    // rifle's matching keys must have no effect.
    for (const bool helper : {true, false}) {
        WeaponRig rig;
        if (helper) rig.player->addComponent<WeaponUpgradesHelper>();
        rig.prefs().setFloat("Rifle_ShootRange", 5.0f);
        rig.prefs().setFloat("Rifle_AmmoCapacity", 3.0f);
        rig.prefs().setFloat("Shotgun_Damage", 99.0f);
        // Default-constructed structs supply the expected values, so the test follows a changed
        // default. This holds as long as the rig leaves these fields of its weapons alone.
        const Shoot designer;
        const MeleeAttackProperties melee;
        const BulletHits hits;
        const MeleeAttackFOVProperties range;
        prepare(rig);
        const Shoot& pistol = rig.shooter(0)->shooterProperties;
        EXPECT_FLOAT_EQ(pistol.ShootRange, designer.ShootRange) << helper;
        EXPECT_FLOAT_EQ(pistol.fireRate, designer.fireRate) << helper;
        EXPECT_FLOAT_EQ(pistol.HearRange, designer.HearRange) << helper;
        EXPECT_EQ(rig.handler->Weapons[0].Capacity, WeaponClassification{}.Capacity) << helper;
        EXPECT_EQ(rig.shooter(0)->bulletHitProperties.minDamage, hits.minDamage) << helper;
        EXPECT_EQ(rig.shooter(0)->bulletHitProperties.maxDamage, hits.maxDamage) << helper;
        const auto* knife = rig.weapons[2]->getComponent<WeaponMelee>();
        EXPECT_EQ(knife->_MeleeAttack.minDamage, melee.minDamage) << helper;
        EXPECT_EQ(knife->_MeleeAttack.maxDamage, melee.maxDamage) << helper;
        EXPECT_FLOAT_EQ(knife->_MeleeAttackRange.AttackDistance, range.AttackDistance) << helper;
        // The rifle's own keys apply only through the helper.
        EXPECT_FLOAT_EQ(rig.shooter(1)->shooterProperties.ShootRange, helper ? 5.0f : designer.ShootRange);
        // The rifle is the control: its 3.0 arriving as 3 shows that the helper did read the
        // store, so the unchanged pistol and knife mean something.
        EXPECT_EQ(rig.handler->Weapons[1].Capacity, helper ? 3 : WeaponClassification{}.Capacity);
    }
}

}  // namespace
