// The weapon register a loaded record finds its weapons in: exact names, the first match.
#include <gtest/gtest.h>

#include <string>

#include "persistence/SaveComponentsHelper.h"
#include "platform/Runtime.h"

using namespace platform;
using namespace Corvane;

namespace {

TEST(SaveComponentsHelper, FindsTheFirstWeaponOfExactlyThatName) {
    Runtime rt;
    auto& helper = rt.createObject("Save Register").addComponent<SaveComponentsHelper>();
    // Registers a shooter under a name and returns its SceneObject, because ReturnShooterWeapon
    // yields the object, while ReturnThrowableWeapon yields the component.
    auto shooter = [&](const char* object, const char* name) {
        auto& s = rt.createObject(object).addComponent<WeaponShooter>();
        s.WeaponName = name;
        helper.ShooterWeapons.emplace_back(&s);
        return &s.object();
    };
    SceneObject* pistol = shooter("Pistol A", "Pistol");
    SceneObject* lower = shooter("Pistol B", "pistol");
    // This has the same name as Pistol A but is registered later. Its pointer is not kept, since
    // no lookup may return it: a search for Pistol must stop at the first match.
    shooter("Pistol C", "Pistol");
    auto& knife = rt.createObject("Knife").addComponent<WeaponMelee>();
    knife.WeaponName = "Knife";
    helper.MeleeWeapons.emplace_back(&knife);
    auto& arm = rt.createObject("Grenade Arm").addComponent<WeaponThrowable>();
    arm.ItemName = "Grenade";
    helper.ThrowableItems.emplace_back(&arm);
    helper.ShooterWeapons.emplace_back();  // an empty entry is passed over

    struct Case {
        const char* name;
        SceneObject* shooter;
        SceneObject* melee;
        WeaponThrowable* thrown;
    };
    // PISTOL and the name with a trailing space both miss, so neither case nor blanks may be
    // adjusted before comparing.
    const Case cases[] = {
        {"Pistol", pistol, nullptr, nullptr},         {"pistol", lower, nullptr, nullptr},
        {"PISTOL", nullptr, nullptr, nullptr},        {"Pistol ", nullptr, nullptr, nullptr},
        {"Knife", nullptr, &knife.object(), nullptr}, {"Grenade", nullptr, nullptr, &arm},
        {"grenade", nullptr, nullptr, nullptr},       {"", nullptr, nullptr, nullptr},
    };
    // Each name goes through all three lookups, which shows that the lists are separate: Knife is
    // found by the melee lookup and gives null from the other two.
    for (const Case& c : cases) {
        EXPECT_EQ(helper.ReturnShooterWeapon(c.name), c.shooter) << '"' << c.name << '"';
        EXPECT_EQ(helper.ReturnMeleeWeapon(c.name), c.melee) << '"' << c.name << '"';
        EXPECT_EQ(helper.ReturnThrowableWeapon(c.name), c.thrown) << '"' << c.name << '"';
    }
}

}  // namespace
