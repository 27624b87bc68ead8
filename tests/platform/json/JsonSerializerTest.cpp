/*
 * Runs toJson() and fromJson() on a scene whose saver component mixes strings, numbers, vectors,
 * nested lists and references. The text in kSavedText mirrors what the SaveScene constructor fills
 * in, so it serves both as the output to expect and as the input to load. The tests change a
 * value, a target or the text itself, then look at the result, the error message and the object
 * that was loaded into. After a refused load the object is written out again and compared with
 * kSavedText, which would reveal a half-applied text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/json/JsonSerializer.h"
#include "platform/json/SaveFixture.h"

using namespace platform;

namespace {

using namespace savetest;

// Must agree byte for byte with the values set in SaveScene and with the order of the FIELD lines
// in the fixture, so a change there needs one here. Adjacent literals are joined by the compiler,
// which makes this a single line with no white space between tokens. An enum appears as its number
// (Melee is 1), an object reference as its path from the root, a template by its own name, an icon
// as kind and name, and an unset reference as null.
const std::string kSavedText =
    R"({"SlotKey":"Slot1","PlayerCurrentHealth":87,"PlayerPosition":{"x":1.5,"y":0.1,"z":-20},)"
    R"("PlayerWeapons":[)"
    R"({"WeaponObject":{"object":"Player/Weapons/Pistol"},"WeaponType":0,"Ammo":60,"Capacity":12,)"
    R"("CurrentAmmo":7,"WeaponName":"Pistol","UIIcon":{"asset":"Sprite","name":"PistolIcon"},"Weapon_ID":0,)"
    R"("WeaponPosition":{"x":0.25,"y":-0.3,"z":0.5},"WeaponRotation":{"x":0,"y":90,"z":0},)"
    R"("WeaponScale":{"x":1,"y":1,"z":1},"originalWeaponPosition":{"x":0,"y":0,"z":0},)"
    R"("originalWeaponRotation":{"x":0,"y":0,"z":0},"originalWeaponScale":{"x":1,"y":1,"z":1}},)"
    R"({"WeaponObject":{"object":"Player/Weapons/Knife"},"WeaponType":1,"Ammo":0,"Capacity":0,)"
    R"("CurrentAmmo":0,"WeaponName":"Knife","UIIcon":null,"Weapon_ID":1,)"
    R"("WeaponPosition":{"x":0,"y":0,"z":0},"WeaponRotation":{"x":0,"y":0,"z":0},)"
    R"("WeaponScale":{"x":1,"y":1,"z":1},"originalWeaponPosition":{"x":0,"y":-1,"z":1e-10},)"
    R"("originalWeaponRotation":{"x":0,"y":0,"z":0},"originalWeaponScale":{"x":1,"y":1,"z":1}}],)"
    R"("PlayerThrowables":[{"ItemName":"Grenade",)"
    R"("Throwable":{"object":"Player/Weapons/Grenade","component":"ThrowableWeapon"},)"
    R"("_ThrowableItem":{"template":"Grenade Item"},"_ThrowForce":12.5,"_ItemQuantity":3,)"
    R"("_ItemIcon":{"asset":"Sprite","name":"GrenadeIcon"},"AddToInventory":true}]})";

// Both outcomes are checked because a failed write also reports through error: success means the
// full text and a message that stays empty.
TEST(JsonSerializer, WritesExactlyThePublicMembersInOrderAsCompactText) {
    SaveScene s;
    std::string error;
    EXPECT_EQ(toJson(s.saver, &error), kSavedText);
    EXPECT_EQ(error, "");
}

// Loads into a second saver in the same runtime, so the paths in the text can be looked up in a
// scene that holds their targets. The new saver starts with default values and empty lists, so
// whatever matches afterwards came from the text.
TEST(JsonSerializer, ReadsItsOwnTextBackWithReferencesResolved) {
    SaveScene s;
    SceneObject& other = s.runtime.createObject("Player 2");
    Saver& loaded = other.addComponent<Saver>();
    std::string error;
    ASSERT_TRUE(fromJson(kSavedText, loaded, &error)) << error;
    EXPECT_EQ(toJson(loaded), kSavedText);
    ASSERT_EQ(loaded.PlayerWeapons.size(), 2u);
    // Addresses are compared, not names: the reference has to lead to the very object in the
    // scene.
    EXPECT_EQ(loaded.PlayerWeapons[0].WeaponObject.get(), &s.pistol);
    EXPECT_EQ(loaded.PlayerWeapons[0].UIIcon, s.pistolIcon);
    EXPECT_EQ(loaded.PlayerWeapons[1].WeaponType, SlotType::Melee);
    // The fixture sets this flag to true on the pistol's record, so false is the default of a
    // newly built element.
    EXPECT_FALSE(loaded.PlayerWeapons[0].hasSetPositions) << "a private member is neither written nor read";
    ASSERT_EQ(loaded.PlayerThrowables.size(), 1u);
    EXPECT_EQ(loaded.PlayerThrowables[0].Throwable.get(), &s.thrown);
    EXPECT_EQ(loaded.PlayerThrowables[0]._ThrowableItem.get(), &s.grenadeItem);
    EXPECT_EQ(loaded.PlayerThrowables[0]._ItemIcon, s.grenadeIcon);
    EXPECT_FALSE(loaded.InvokeOnResumeEvent);
}

// Each text has just enough digits to single out its float: a third needs eight, while the
// smallest denormal, about 1.4e-45, is already unique as 1e-45. Whole values carry no fraction,
// except that negative zero is written as -0.0.
TEST(JsonSerializer, FloatsTakeTheShortestFormThatReadsBackTheSameFloat) {
    struct Row {
        float value;
        const char* text;
    } rows[] = {
        {0.1f, "0.1"},
        {25.0f, "25"},
        {-3.5f, "-3.5"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-10f, "1e-10"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0.0"},
    };
    for (const Row& r : rows) {
        OneFloat one{r.value};
        std::string text = toJson(one);
        EXPECT_EQ(text, std::string(R"({"value":)") + r.text + "}");
        // Starts from a value that no row uses, so a load that returns true without storing
        // anything would be noticed.
        OneFloat back{42.0f};
        ASSERT_TRUE(fromJson(text, back)) << text;
        // Compares bits because -0.0f == 0.0f holds, and an ordinary comparison would let a lost
        // sign pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.value), std::bit_cast<std::uint32_t>(r.value)) << text;
    }
}

TEST(JsonSerializer, ANonFiniteFloatIsAnErrorNotNull) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        SaveScene s;
        // The bad value sits inside a vector inside the second list element, so the message has to
        // build the whole path, index included.
        s.saver.PlayerWeapons[1].WeaponRotation.y = bad;
        std::string error;
        // The result is empty as a whole; the part written before the bad number is not handed
        // out.
        EXPECT_EQ(toJson(s.saver, &error), "");
        EXPECT_EQ(error, "PlayerWeapons[1].WeaponRotation.y is not a finite number and cannot be written");
    }
}

TEST(JsonSerializer, StringsAreEscapedAndComeBackUnchanged) {
    SaveScene s;
    // Mixes characters with a short escape, a control byte without one, and a two-byte UTF-8
    // character.
    s.saver.SlotKey = "a \"quoted\" \\ path\nnext\ttab \x01 \xC3\xA9";
    std::string text = toJson(s.saver);
    EXPECT_NE(text.find(R"("SlotKey":"a \"quoted\" \\ path\nnext\ttab \u0001 )"
                        "\xC3\xA9"
                        R"(")"),
              std::string::npos)
        << text;
    Saver& loaded = s.runtime.createObject("Other").addComponent<Saver>();
    ASSERT_TRUE(fromJson(text, loaded));
    EXPECT_EQ(loaded.SlotKey, s.saver.SlotKey);

    // Bytes that are not UTF-8 become U+FFFD, so the text always reads back.
    s.saver.SlotKey = "bad \xFF byte";
    text = toJson(s.saver);
    EXPECT_NE(text.find("\"SlotKey\":\"bad \xEF\xBF\xBD byte\""), std::string::npos) << text;
    ASSERT_TRUE(fromJson(text, loaded));
    // Here the value that comes back differs from the one saved: the single bad byte has turned
    // into the three bytes of U+FFFD.
    EXPECT_EQ(loaded.SlotKey, "bad \xEF\xBF\xBD byte");
}

TEST(JsonSerializer, OverwriteKeepsMissingMembersAndRebuildsLists) {
    SaveScene s;
    std::string error;
    // One text combines members that are present, missing, unknown, private and run-time, and it
    // must still load. Unknown members are skipped together with whatever is nested in them.
    ASSERT_TRUE(fromJson(R"({"PlayerCurrentHealth":40,"PlayerPosition":{"y":5},"Unknown":[1,{"x":2}],)"
                         R"("InvokeOnResumeEvent":false,"resumeTimer":9,)"
                         R"("PlayerWeapons":[{"WeaponName":"Rifle","Ammo":3,"WeaponScale":{"z":2}}]})",
                         s.saver, &error))
        << error;
    EXPECT_EQ(s.saver.SlotKey, "Slot1");
    EXPECT_EQ(s.saver.PlayerCurrentHealth, 40);
    EXPECT_EQ(s.saver.PlayerPosition, Vec3(1.5f, 5.0f, -20.0f)) << "a vector's missing members are kept too";
    // The text says false and the fixture says true, so true shows that the entry was passed over.
    EXPECT_TRUE(s.saver.InvokeOnResumeEvent) << "private members are not read";
    EXPECT_EQ(s.saver.resumeTimer, 3.0f) << "run-time members are not read";

    ASSERT_EQ(s.saver.PlayerWeapons.size(), 1u);
    const SlotRecord& w = s.saver.PlayerWeapons[0];
    EXPECT_EQ(w.WeaponName, "Rifle");
    EXPECT_EQ(w.Ammo, 3);
    // Everything else is a fresh element's construction default, not the old first element's.
    EXPECT_EQ(w.Capacity, 0);
    EXPECT_EQ(w.CurrentAmmo, 0);
    EXPECT_EQ(w.WeaponObject.get(), nullptr);
    EXPECT_EQ(w.UIIcon, nullptr);
    EXPECT_EQ(w.WeaponPosition, Vec3::zero());
    // The text gives only z. The other two come from the default scale of one, giving (1, 1, 2),
    // so a nested vector in a new element is also filled over its defaults.
    EXPECT_EQ(w.WeaponScale, Vec3(1.0f, 1.0f, 2.0f));
    // The replaced first element had this flag set, so a reused element would show true.
    EXPECT_FALSE(w.hasSetPositions);
    ASSERT_EQ(s.saver.PlayerThrowables.size(), 1u) << "a list missing from the text is kept";
    EXPECT_EQ(s.saver.PlayerThrowables[0].Throwable.get(), &s.thrown);

    // An empty list in the text clears the member, unlike a list that the text leaves out.
    ASSERT_TRUE(fromJson(R"({"PlayerThrowables":[]})", s.saver, &error)) << error;
    EXPECT_TRUE(s.saver.PlayerThrowables.empty());
}

// The rows cover broken syntax, wrong types and values out of range. Range depends on the target:
// 3000000000 is too large for an int, whose maximum is 2147483647, 1e39 fits a double but not a
// float, and 1e400 fits neither. Even a number under an unknown member is refused if it is too
// large for a double.
TEST(JsonSerializer, BadTextIsRefusedAndLeavesTheObjectUnchanged) {
    struct Row {
        const char* text;
        const char* error;  // a fragment of the message
    } rows[] = {
        {"", "malformed JSON"},
        {"{", "malformed JSON"},
        {R"({"SlotKey":"x"} trailing)", "malformed JSON"},
        {R"({"SlotKey":"x",})", "malformed JSON"},
        {"[1,2]", "the text should be an object, not an array"},
        {R"({"SlotKey":null})", "SlotKey should be a string, not null"},
        {R"({"PlayerCurrentHealth":"100"})", "PlayerCurrentHealth should be an integer, not a string"},
        {R"({"PlayerCurrentHealth":1.5})", "PlayerCurrentHealth should be an integer, not a number with a fraction"},
        {R"({"PlayerCurrentHealth":3000000000})", "PlayerCurrentHealth is out of range"},
        {R"({"PlayerCurrentHealth":-3000000000})", "PlayerCurrentHealth is out of range"},
        {R"({"PlayerPosition":[1,2,3]})", "PlayerPosition should be an object, not an array"},
        {R"({"PlayerPosition":{"x":"1"}})", "PlayerPosition.x should be a number, not a string"},
        {R"({"PlayerPosition":{"x":1e39}})", "PlayerPosition.x is out of range"},
        {R"({"PlayerWeapons":{}})", "PlayerWeapons should be an array, not an object"},
        {R"({"PlayerWeapons":[{"WeaponType":9}]})", "PlayerWeapons[0].WeaponType is 9, which names no value"},
        // The first element and the health are fine; the second element spoils the whole text.
        {R"({"PlayerCurrentHealth":1,"PlayerWeapons":[{"Ammo":1},{"WeaponObject":5}]})",
         "PlayerWeapons[1].WeaponObject should be a reference or null, not an integer"},
        {R"({"PlayerWeapons":[{"UIIcon":{"object":"Player"}}]})", "PlayerWeapons[0].UIIcon should be a reference"},
        {R"({"PlayerThrowables":[{"AddToInventory":1}]})", "PlayerThrowables[0].AddToInventory should be a boolean"},
        {R"({"PlayerThrowables":[{"Throwable":{"object":3}}]})", "PlayerThrowables[0].Throwable should be a reference"},
        // Numbers too large for any double: refused while parsing, still naming the member.
        {R"({"PlayerCurrentHealth":1e400})", "PlayerCurrentHealth is out of range"},
        {R"({"PlayerWeapons":[{"Ammo":1},{"WeaponPosition":{"x":0,"y":-1e999}}]})",
         "PlayerWeapons[1].WeaponPosition.y is out of range"},
        {R"({"Unknown":{"deep":[1,2,1e400]}})", "Unknown.deep[2] is out of range"},
        {"1e400", "the text is out of range"},
    };
    for (const Row& r : rows) {
        // A new scene for each row keeps a change made by one bad text from hiding or causing a
        // failure in the next.
        SaveScene s;
        std::string error;
        EXPECT_FALSE(fromJson(r.text, s.saver, &error)) << r.text;
        EXPECT_NE(error.find(r.error), std::string::npos) << r.text << "\n  gave: " << error;
        // Catches a partial load. In the row with health 1 and a valid first weapon, writing
        // straight into the object would leave health at 1 and the weapons replaced before the
        // second element fails.
        EXPECT_EQ(toJson(s.saver), kSavedText) << r.text;
        // The text shows only paths, so the targets themselves are compared as well.
        EXPECT_EQ(s.saver.PlayerWeapons[0].WeaponObject.get(), &s.pistol) << r.text;
        EXPECT_EQ(s.saver.PlayerThrowables[0].Throwable.get(), &s.thrown) << r.text;
    }
}

// A reader that calls itself once per bracket would need 200000 stack frames here. The first text
// is well formed and fails on its type, while the second never closes its braces and fails as
// syntax. Neither may touch the stored 2.
TEST(JsonSerializer, DeeplyNestedTextIsRefusedWithoutExhaustingTheStack) {
    const std::size_t depth = 200000;
    OneFloat one{2.0f};
    std::string error;
    std::string nested = R"({"value":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    EXPECT_FALSE(fromJson(nested, one, &error));
    EXPECT_EQ(error, "value should be a number, not an array");
    EXPECT_FALSE(fromJson(std::string(depth, '{'), one, &error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos);
    EXPECT_EQ(one.value, 2.0f);
}

TEST(JsonSerializer, ReferencesToVanishedTargetsReadAndWriteAsNone) {
    SaveScene s;
    // A destroyed target is written as null.
    s.runtime.destroy(s.knife);
    s.runtime.tick(1.0 / 60.0);
    std::string text = toJson(s.saver);
    // The fragment runs on into WeaponType 1 so that it can match only the knife's record, not the
    // pistol's.
    EXPECT_NE(text.find(R"("WeaponObject":null,"WeaponType":1)"), std::string::npos) << text;

    // Names that the scene no longer holds read as none, without failing the load.
    std::string error;
    ASSERT_TRUE(
        fromJson(R"({"PlayerWeapons":[{"WeaponObject":{"object":"Player/Weapons/Knife"},)"
                 R"("UIIcon":{"asset":"Sprite","name":"NoSuchIcon"}}],)"
                 R"("PlayerThrowables":[{"Throwable":{"object":"Player/Weapons/Pistol","component":"ThrowableWeapon"},)"
                 R"("_ThrowableItem":{"object":"Grenade Item"}},{"Throwable":{"object":"Player/Weapons/Grenade"}}]})",
                 s.saver, &error))
        << error;
    // The knife was destroyed above, so its path finds nothing. The load still succeeds and the
    // new element's reference is empty.
    EXPECT_EQ(s.saver.PlayerWeapons[0].WeaponObject.get(), nullptr);
    EXPECT_EQ(s.saver.PlayerWeapons[0].UIIcon, nullptr);
    EXPECT_EQ(s.saver.PlayerThrowables[0].Throwable.get(), nullptr) << "the object has no such component";
    EXPECT_EQ(s.saver.PlayerThrowables[0]._ThrowableItem.get(), nullptr) << "templates are not scene objects";
    EXPECT_EQ(s.saver.PlayerThrowables[1].Throwable.get(), &s.thrown) << "without a type name, the first that fits";
}

TEST(JsonSerializer, WithoutARuntimeOnlyTheHeldTargetIsRecognised) {
    SaveScene s;
    // A plain copy of the pistol's record, loaded without a runtime argument. It already refers to
    // the pistol and its icon, and those held targets are all that a name can be matched against.
    SlotRecord record = s.saver.PlayerWeapons[0];
    std::string error;
    ASSERT_TRUE(fromJson(
        R"({"WeaponObject":{"object":"Player/Weapons/Pistol"},"UIIcon":{"asset":"Sprite","name":"PistolIcon"}})",
        record, &error))
        << error;
    // The name in the text fits the target already held, so the reference is kept.
    EXPECT_EQ(record.WeaponObject.get(), &s.pistol);
    EXPECT_EQ(record.UIIcon, s.pistolIcon);
    ASSERT_TRUE(fromJson(R"({"WeaponObject":{"object":"Player/Weapons/Knife"},"UIIcon":null})", record, &error))
        << error;
    // The knife exists in the scene, but without a runtime its path cannot be looked up. The
    // reference becomes empty instead of staying on the pistol, and the load still returns true.
    EXPECT_EQ(record.WeaponObject.get(), nullptr);
    EXPECT_EQ(record.UIIcon, nullptr);
    // With the runtime given, the other weapon is found.
    ASSERT_TRUE(fromJson(R"({"WeaponObject":{"object":"Player/Weapons/Knife"}})", record, &error, &s.runtime));
    EXPECT_EQ(record.WeaponObject.get(), &s.knife);
}

}  // namespace
