#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/json/JsonSerializer.h"
#include "weapons/WeaponClassification.h"
#include "world/Throwables.h"

using namespace platform;
using namespace Corvane;

namespace {

// The member names of the outermost object of compact JSON text, in order.
std::vector<std::string> memberNames(const std::string& text) {
    std::vector<std::string> out;
    int depth = 0;
    bool expectKey = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (depth == 1 && expectKey) out.push_back(text.substr(i + 1, end - i - 1));
            expectKey = false;
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            expectKey = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectKey = true;
        }
    }
    return out;
}

// The text of member `name` of the outermost object (up to the next top-level comma).
std::string memberText(const std::string& text, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    std::size_t i = at + key.size();
    int depth = 0;
    std::size_t end = i;
    for (; end < text.size(); ++end) {
        if (text[end] == '{' || text[end] == '[') ++depth;
        if (text[end] == '}' || text[end] == ']') {
            if (depth == 0) break;
            --depth;
        }
        if (text[end] == ',' && depth == 0) break;
    }
    return text.substr(i, end - i);
}

TEST(SavedRecords, WeaponEntryIsSavedInDeclarationOrderEndingAtTheOriginalScale) {
    WeaponClassification w;
    w.WeaponName = "Pistol";
    w.originalWeaponScale = {1, 2, 3};
    const std::string text = toJson(w);
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> expected = {
        "WeaponObject", "WeaponType", "Ammo", "Capacity", "CurrentAmmo", "WeaponName", "UIIcon", "Weapon_ID",
        "WeaponPosition", "WeaponRotation", "WeaponScale", "originalWeaponPosition", "originalWeaponRotation",
        "originalWeaponScale"};
    EXPECT_EQ(memberNames(text), expected) << text;
    EXPECT_EQ(text.find("hasSetPositions"), std::string::npos);
    EXPECT_EQ(memberText(text, "Ammo"), "100");
    EXPECT_EQ(memberText(text, "Capacity"), "15");
    EXPECT_EQ(memberText(text, "WeaponType"), "0");
    EXPECT_EQ(memberText(text, "WeaponName"), "\"Pistol\"");
    EXPECT_EQ(memberText(text, "originalWeaponScale"), "{\"x\":1,\"y\":2,\"z\":3}");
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
    const std::vector<std::string> expected = {"ItemName", "Throwable", "_ThrowableItem", "_ThrowForce",
                                               "_ItemQuantity", "_ItemIcon", "AddToInventory"};
    EXPECT_EQ(memberNames(text), expected) << text;

    Throwables back;
    ASSERT_TRUE(fromJson(text, back, nullptr, &rt));
    EXPECT_EQ(back.Throwable.get(), &arm);
    EXPECT_EQ(back._ThrowableItem.get(), &item);
    EXPECT_EQ(back._ItemQuantity, 3);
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
    weapon.setLocalPosition({5, 5, 5});
    weapon.setLocalScale({1, 1, 1});
    w.InitializeOriginalValues();
    EXPECT_EQ(w.originalWeaponPosition, Vec3(0.1f, -0.2f, 0.4f));
    EXPECT_NEAR(w.originalWeaponRotation.y, 90.0f, 1e-3f);
    EXPECT_EQ(w.originalWeaponScale, Vec3(2, 2, 2));

    WeaponClassification unbound;
    unbound.InitializeOriginalValues();
    EXPECT_FALSE(unbound.positionsCaptured()) << "nothing to capture yet; a later call still can";
}

}  // namespace
