/*
 * Pins down how two inventory records are saved as JSON and how a weapon's original pose is
 * captured. The first two tests serialize a record with toJson and compare its member names, in
 * order, with a fixed list, so adding, renaming or reordering a saved member fails here. The
 * throwable test also reads the text back against the same Runtime, because its references must
 * resolve to live components. The last test uses no JSON: it moves a live object between two
 * captures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/json/JsonSerializer.h"
#include "weapons/WeaponClassification.h"
#include "world/Throwables.h"

using namespace platform;
using namespace Corvane;

namespace {

// The member names of a JSON object's text, in the order written.
std::vector<std::string> memberNames(const std::string& text) {
    // ordered_json keeps the members in the order of the text; plain nlohmann::json would sort
    // them by name and hide the order under test.
    const auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> out;
    for (const auto& member : j.items()) out.push_back(member.key());
    return out;
}

TEST(SavedRecords, WeaponEntryIsSavedInDeclarationOrderEndingAtTheOriginalScale) {
    WeaponClassification w;
    w.WeaponName = "Pistol";
    w.originalWeaponScale = {1, 2, 3};
    const std::string text = toJson(w);
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> expected = {"WeaponObject",
                                               "WeaponType",
                                               "Ammo",
                                               "Capacity",
                                               "CurrentAmmo",
                                               "WeaponName",
                                               "UIIcon",
                                               "Weapon_ID",
                                               "WeaponPosition",
                                               "WeaponRotation",
                                               "WeaponScale",
                                               "originalWeaponPosition",
                                               "originalWeaponRotation",
                                               "originalWeaponScale"};
    EXPECT_EQ(memberNames(text), expected) << text;
    // Searches the raw text rather than the top-level members, so the name may not turn up at any
    // nesting depth either.
    EXPECT_EQ(text.find("hasSetPositions"), std::string::npos);
    const auto j = nlohmann::ordered_json::parse(text);
    // Dumped back member by member, so whole numbers must have been written as integers.
    EXPECT_EQ(j["Ammo"].dump(), "100");
    EXPECT_EQ(j["Capacity"].dump(), "15");
    EXPECT_EQ(j["WeaponType"].dump(), "0");
    EXPECT_EQ(j["WeaponName"], "Pistol");
    // Comparing the dumped text fixes the order x, y, z as well as the number form: a scale saved
    // as 1.0 would dump as "1.0" and fail.
    EXPECT_EQ(j["originalWeaponScale"].dump(), R"({"x":1,"y":2,"z":3})");
}

TEST(SavedRecords, ThrowableEntryIsSavedInDeclarationOrderWithReferencesByIdentity) {
    Runtime rt;
    SceneObject& player = rt.createObject("Player");
    auto& arm = rt.createObject("Grenade Arm", &player).addComponent<WeaponThrowable>();
    auto& item = rt.createObject("Grenade", &player).addComponent<ThrowableItem>();
    Throwables t;
    t.ItemName = "Grenade";
    t.Throwable = &arm;
    t._ThrowableItem = &item;
    t._ItemQuantity = 3;
    const std::string text = toJson(t);
    const std::vector<std::string> expected = {"ItemName",      "Throwable", "_ThrowableItem", "_ThrowForce",
                                               "_ItemQuantity", "_ItemIcon", "AddToInventory"};
    EXPECT_EQ(memberNames(text), expected) << text;

    Throwables back;
    // Passing rt lets the saved references be looked up among its objects, so arm and item must
    // still exist at this point.
    ASSERT_TRUE(fromJson(text, back, nullptr, &rt));
    // Compares addresses: the reference must lead to the very same component, not to an equal one.
    EXPECT_EQ(back.Throwable.get(), &arm);
    EXPECT_EQ(back._ThrowableItem.get(), &item);
    EXPECT_EQ(back._ItemQuantity, 3);
    // t never set this member or AddToInventory, so both checks expect the defaults, 25 and true.
    EXPECT_FLOAT_EQ(back._ThrowForce, 25.0f);
    EXPECT_TRUE(back.AddToInventory);
}

TEST(SavedRecords, OriginalWeaponPoseIsCapturedOnce) {
    Runtime rt;
    SceneObject& weapon = rt.createObject("Pistol");
    weapon.setLocalPosition({0.1f, -0.2f, 0.4f});
    weapon.setLocalEulerAngles({0, 90, 0});
    weapon.setLocalScale({2, 2, 2});
    WeaponClassification w;
    w.WeaponObject = &weapon;
    w.InitializeOriginalValues();
    ASSERT_TRUE(w.positionsCaptured());
    // With the object moved and rescaled, a second capture would show up below as position (5, 5,
    // 5) and scale (1, 1, 1).
    weapon.setLocalPosition({5, 5, 5});
    weapon.setLocalScale({1, 1, 1});
    w.InitializeOriginalValues();
    EXPECT_EQ(w.originalWeaponPosition, Vec3(0.1f, -0.2f, 0.4f));
    EXPECT_NEAR(w.originalWeaponRotation.y, 90.0f, 1e-3f);
    EXPECT_EQ(w.originalWeaponScale, Vec3(2, 2, 2));

    // WeaponObject stays unset here, so the call has to cope with an empty reference and leave the
    // captured state false.
    WeaponClassification unbound;
    unbound.InitializeOriginalValues();
    EXPECT_FALSE(unbound.positionsCaptured()) << "nothing to capture yet; a later call still can";
}

}  // namespace
