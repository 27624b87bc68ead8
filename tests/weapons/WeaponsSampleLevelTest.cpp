// The sample level's weapons, end to end through the runner: the desktop script's five switches
// and the touch script's held next-weapon button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::fields;
using testsupport::hasLine;
using testsupport::SampleRun;
using testsupport::stateObject;

namespace {

const std::string kRig = "Player/Main Camera/Weapon Camera/";

bool active(const SampleRun& r, const std::string& weapon) {
    const auto* o = stateObject(r.state, kRig + weapon);
    return o && (*o)["active"].get<bool>();
}

TEST(WeaponsSampleLevel, TheWalkThroughSwitchesFiveTimesWithButtonsAndTheWheel) {
    SampleRun r = testsupport::playSample("sample.input", 20.0, "weapons", true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(counter(r.out, "weapon switches"), 5.0) << r.out;
    // Each switch plays the old weapon's equip sound as it goes and the new one's as it comes
    // out: next at 3 s (pistol 0.6 s, rifle), previous at 5.5 s (rifle 0.8 s, pistol), the wheel
    // up at 10 s, next at 12 s (rifle, knife) and the wheel down at 15 s (knife 0.5 s, rifle).
    const std::vector<std::string> lines = {
        "[   0.717] Audio: one-shot Pistol Draw on " + kRig + "Pistol",
        "[   3.000] Audio: one-shot Pistol Draw on " + kRig + "Pistol",
        "[   3.600] Audio: one-shot Rifle Draw on " + kRig + "Rifle",
        "[   5.500] Audio: one-shot Rifle Draw on " + kRig + "Rifle",
        "[   6.300] Audio: one-shot Pistol Draw on " + kRig + "Pistol",
        "[  10.000] Audio: one-shot Pistol Draw on " + kRig + "Pistol",
        "[  10.600] Audio: one-shot Rifle Draw on " + kRig + "Rifle",
        "[  12.000] Audio: one-shot Rifle Draw on " + kRig + "Rifle",
        "[  12.800] Audio: Knife Draw at (0.0, 0.0, 0.0)",
        "[  15.000] Audio: Knife Draw at (0.0, 0.0, 0.0)",
        "[  15.500] Audio: one-shot Rifle Draw on " + kRig + "Rifle",
    };
    for (const std::string& line : lines) EXPECT_TRUE(hasLine(r.out, line)) << line;

    const auto* ammo = fields(r.state, "Player Managers", "gc_AmmoManager");
    ASSERT_TRUE(ammo);
    EXPECT_EQ((*ammo)["_currentWeapon"], kRig + "Rifle");
    EXPECT_EQ((*ammo)["currentWeaponCurrentAmmo"], 12);  // 18, less the six projectile shots
    EXPECT_EQ((*ammo)["currentWeaponTotalAmmo"], 120);
    const auto* handler = fields(r.state, "Player", "WeaponHandler");
    ASSERT_TRUE(handler);
    EXPECT_EQ((*handler)["currentWeapon_ID"], 2);
    EXPECT_EQ((*handler)["nextWeapon_ID"], 1);
    const std::vector<std::string> names = {"Pistol", "Rifle", "Knife"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ((*handler)["Weapons"][i]["WeaponName"], names[i]);
        EXPECT_EQ((*handler)["Weapons"][i]["Weapon_ID"], static_cast<int>(i));
    }
    EXPECT_FALSE(active(r, "Pistol"));
    EXPECT_TRUE(active(r, "Rifle"));
    EXPECT_FALSE(active(r, "Knife"));
    const auto* text = fields(r.state, "HUD Canvas/HUD/WeaponHUD/currentWeaponCurrentAmmoText", "Text");
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)["text"], "12");
    const auto* size = fields(r.state, "HUD Canvas/Crosshair", "UiRect");
    ASSERT_TRUE(size);
    EXPECT_GT((*size)["size"][0].get<double>(), 0.0);
    const auto* crosshair = fields(r.state, "HUD Canvas/Crosshair", "CrosshairProceduralCorvane");
    ASSERT_TRUE(crosshair);
    EXPECT_EQ((*crosshair)["defWidthHeight"][0], 48.0);
}

TEST(WeaponsSampleLevel, AHeldTouchButtonSwitchesTwiceInOneSecond) {
    SampleRun r = testsupport::playSample("sample_touch.input", 12.0, "weapons", true);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(counter(r.out, "weapon switches"), 2.0) << r.out;
    EXPECT_TRUE(hasLine(r.out, "[   9.100] Audio: one-shot Rifle Draw on " + kRig + "Rifle"));
    // The script aims before the switch; the aim-out leaves the time scale just under 1 (it
    // lands near its target, not on it), so the second switch starts two frames later, not one.
    EXPECT_TRUE(hasLine(r.out, "[   9.133] Audio: one-shot Rifle Draw on " + kRig + "Rifle"));
    EXPECT_TRUE(hasLine(r.out, "[   9.933] Audio: Knife Draw at (0.0, 0.0, 0.0)"));
    const auto* ammo = fields(r.state, "Player Managers", "gc_AmmoManager");
    ASSERT_TRUE(ammo);
    EXPECT_EQ((*ammo)["_currentWeapon"], kRig + "Knife");
    EXPECT_TRUE(active(r, "Knife"));
    EXPECT_FALSE(active(r, "Rifle"));
    EXPECT_FALSE(active(r, "Pistol"));
    const auto* group = fields(r.state, "HUD Canvas/Crosshair", "CanvasGroup");
    ASSERT_TRUE(group);
    EXPECT_EQ((*group)["alpha"], 0.0) << "hidden with the knife in the hands";
}

}  // namespace
