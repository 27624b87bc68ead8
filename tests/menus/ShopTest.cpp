// The weapon shop: what it shows, what a purchase spends and stores, stepping through the
// weapons, and a purchase that survives the game being killed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "menus/MainMenuShopController.h"
#include "menus/MenuFixture.h"
#include "platform/Stats.h"
#include "platform/store/StoreHost.h"

using namespace platform;
using namespace Corvane;
using menutest::MenuFixture;

namespace {

// Every entry carries ShootRange, whatever its name. The Damage rows still preview their own
// numbers, so this type is not what ties an entry to its attribute.
AttributeUpgrade up(const char* name, int value) { return {name, value, WeaponUpgradesTypes::ShootRange}; }

// The name is what a row shows, while the type decides the stored key: "Reach" with
// MeleeAttackDistance is kept as Knife_AttackDistance. The base is the value at level 0.
UnitAttribute attribute(const char* name, WeaponUpgradesTypes type, float base) {
    UnitAttribute a;
    a.AttributeName = name;
    a.weaponUpgradesTypes = type;
    a.CurrentValue = base;
    return a;
}

// One price buys the whole level, with an entry for each attribute. UpgradeAcquired is not set
// here, as that state comes from the store.
AllAttributesCommonUpgrade level(int price, std::vector<AttributeUpgrade> entries) {
    AllAttributesCommonUpgrade l;
    l.price = price;
    l.AttributeUpgrade = std::move(entries);
    return l;
}

// Three weapons: a pistol with two levels of two attributes, a knife with one level, a rifle
// whose first level leaves its range at 0 (the preview looks further).
std::vector<AttributesDefinition> designs() {
    using T = WeaponUpgradesTypes;
    AttributesDefinition pistol;
    pistol.WeaponName = "Pistol";
    pistol.AllAttributes = {attribute("Damage", T::Damage, 20.0f), attribute("Range", T::ShootRange, 37.9f)};
    pistol.AttributeUpgrades = {level(250, {up("Damage", 30), up("Range", 60)}),
                                level(400, {up("Damage", 45), up("Range", 80)})};
    AttributesDefinition knife;
    knife.WeaponName = "Knife";
    knife.AllAttributes = {attribute("Damage", T::Damage, 15.0f), attribute("Reach", T::MeleeAttackDistance, 2.0f)};
    knife.AttributeUpgrades = {level(100, {up("Damage", 25), up("Reach", 3)})};
    AttributesDefinition rifle;
    rifle.WeaponName = "Rifle";
    rifle.AllAttributes = {attribute("Rate", T::FireRate, 5.0f), attribute("Capacity", T::AmmoCapacity, 30.0f)};
    // Capacity has 0 in the first level and 40 in the second, so its preview search ends one level
    // later than that of Rate, which finds 8 at once.
    rifle.AttributeUpgrades = {level(300, {up("Rate", 8), up("Capacity", 0)}), level(500, {up("Rate", 9), up("Capacity", 40)})};
    return {pistol, knife, rifle};
}

// Builds the shop scene in code, loads it and keeps refs to the texts the controller fills.
// `before` runs ahead of the load, as currency and bought levels are read when the shop starts.
// Loading the scene again points the refs at the new objects.
struct Shop : MenuFixture {
    Ref<MainMenuShopController> shop;
    Ref<Text> name, levelText, currency, upgradeLabel;
    explicit Shop(const std::function<void(Shop&)>& before = {}) {
        if (before) before(*this);
        scene("Shop", [this] {
            // The row is a template kept apart from the shop's own objects; the controller makes
            // one row per attribute from it.
            SceneObject& row = rt.createObject("Row", &rt.levelTemplates());
            auto& r = row.addComponent<ShopAttributeInitializer>();
            r.AttributeNameText = &rt.createObject("Name", &row).addComponent<Text>();
            r.AttributeValueText = &rt.createObject("Value", &row).addComponent<Text>();
            r.AttributeUpgradeValueText = &rt.createObject("Upgrade", &row).addComponent<Text>();
            r.AttributeSlider = &rt.createObject("Slider", &row).addComponent<Slider>();
            r.AttributeUpgradePreviewSlider = &rt.createObject("Preview", &row).addComponent<Slider>();
            eventSystem();
            SceneObject& o = rt.createObject("Shop");
            auto& c = o.addComponent<MainMenuShopController>();
            c.AttributePrefab = &r;
            c.WeaponNameText = name = &rt.createObject("WeaponName", &o).addComponent<Text>();
            c.WeaponCurrentLevelText = levelText = &rt.createObject("Level", &o).addComponent<Text>();
            c.InGameCurrencyText = currency = &rt.createObject("Currency", &o).addComponent<Text>();
            c.NextWeaponBtn = &rt.createObject("Next", &o).addComponent<Button>();
            c.PreviousWeaponBtn = &rt.createObject("Previous", &o).addComponent<Button>();
            SceneObject& upgrade = rt.createObject("UpgradeButton", &o);
            c.UpgradeWeaponBtn = &upgrade.addComponent<Button>();
            // The label is given to no controller field; it hangs under the upgrade button, and
            // the controller still has to write it.
            upgradeLabel = &rt.createObject("Label", &upgrade).addComponent<Text>();
            c.AttributesContainer = &rt.createObject("Rows", &o);
            c.WeaponsMeshContainer = &rt.createObject("Models", &o);
            c.attributesDefinitions = designs();
            // Must follow the assignment of the designs, which come without a model; each weapon
            // gets one of its own so that showing one can hide the others.
            for (auto& d : c.attributesDefinitions) d.WeaponMesh = &rt.createObject(d.WeaponName + " Model", &rt.levelTemplates());
            shop = &c;
        });
        scene("Main Menu", [] {});
        load("Shop");
        frames(1);
        audio().clearEvents();
    }
    // Each row: name, value, upgrade text.
    std::vector<std::vector<std::string>> rows() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : shop->SpawnedAttributes) {
            const auto& row = *r->getComponent<ShopAttributeInitializer>();
            out.push_back({row.AttributeNameText->text, row.AttributeValueText->text, row.AttributeUpgradeValueText->text});
        }
        return out;
    }
    // Clicks the real button. The fixture attaches no handler, so this works only through the one
    // the controller adds, with its checks of price and level.
    void buy() { shop->UpgradeWeaponBtn->click(); }
    double purchases() { return rt.service<Stats>().get(kPurchasesCounter); }
};

using Rows = std::vector<std::vector<std::string>>;

TEST(ShopStart, AFirstRunShowsAMillionAndTheFirstWeaponAtLevelZero) {
    Shop s;
    EXPECT_EQ(s.currency->text, "1000000 $");
    EXPECT_EQ(s.name->text, "Pistol");
    EXPECT_EQ(s.levelText->text, "LV 0");
    EXPECT_EQ(s.upgradeLabel->text, "Upgrade [250]");
    EXPECT_EQ(s.rows(), (Rows{{"Damage", "20", "[30]"}, {"Range", "37.9", "[60]"}}));
    EXPECT_EQ(s.shop->currentSelectedUpgradePrice, 250);
    // Every weapon's base values are stored under its attribute keys.
    const std::pair<const char*, float> stored[] = {{"Pistol_Damage", 20.0f}, {"Pistol_ShootRange", 37.9f},
                                                    {"Knife_Damage", 15.0f},  {"Knife_AttackDistance", 2.0f},
                                                    {"Rifle_fireRate", 5.0f}, {"Rifle_AmmoCapacity", 30.0f}};
    for (const auto& [key, value] : stored) EXPECT_FLOAT_EQ(s.prefs().getFloat(key, -1.0f), value) << key;
    EXPECT_FALSE(s.prefs().hasKey("InGameCurrency")) << "read, not written, until a purchase";
    // One display model per weapon, only the shown one visible; the upgrade button selected first.
    ASSERT_EQ(s.shop->WeaponsMeshContainer->children().size(), 3u);
    EXPECT_TRUE(s.shop->attributesDefinitions[0].WeaponMesh->activeSelf());
    EXPECT_FALSE(s.shop->attributesDefinitions[1].WeaponMesh->activeSelf());
    EXPECT_EQ(s.rt.find("EventSystem")->getComponent<EventSystem>()->selected(), &s.shop->UpgradeWeaponBtn->object());
}

TEST(ShopPurchase, ALevelOf250BoughtWith1000Leaves750AndStoresTheLevel) {
    Shop s([](Shop& o) { o.prefs().setInt("InGameCurrency", 1000); });
    EXPECT_EQ(s.currency->text, "1000 $");
    s.buy();
    EXPECT_EQ(s.currency->text, "750 $");
    EXPECT_EQ(s.prefs().getInt("InGameCurrency"), 750);
    // The key is the weapon's name and the index of the level, counted from 0, so the first level
    // is Pistol_0 although the label now says LV 1.
    EXPECT_EQ(s.prefs().getInt("Pistol_0"), 1);
    EXPECT_FALSE(s.prefs().hasKey("Pistol_1"));
    // An upgrade's number replaces the value and is not added to it: 20 becomes 30, not 50.
    EXPECT_FLOAT_EQ(s.prefs().getFloat("Pistol_Damage"), 30.0f);
    EXPECT_FLOAT_EQ(s.prefs().getFloat("Pistol_ShootRange"), 60.0f);
    EXPECT_EQ(s.levelText->text, "LV 1");
    EXPECT_EQ(s.upgradeLabel->text, "Upgrade [400]");
    EXPECT_EQ(s.rows(), (Rows{{"Damage", "30", "[45]"}, {"Range", "60", "[80]"}}));
    EXPECT_EQ(s.plays("Button Click"), 1);
    EXPECT_EQ(s.purchases(), 1);
}

TEST(ShopPurchase, ReenteringTheShopKeepsTheBoughtLevel) {
    Shop s([](Shop& o) { o.prefs().setInt("InGameCurrency", 1000); });
    s.buy();
    // The scene is built again from designs(), with base values and no level acquired, so the
    // bought level can only come back from the store.
    s.load("Shop");
    s.frames(1);
    EXPECT_EQ(s.currency->text, "750 $");
    EXPECT_EQ(s.levelText->text, "LV 1");
    EXPECT_EQ(s.upgradeLabel->text, "Upgrade [400]");
    EXPECT_TRUE(s.shop->attributesDefinitions[0].AttributeUpgrades[0].UpgradeAcquired);
    EXPECT_EQ(s.rows(), (Rows{{"Damage", "30", "[45]"}, {"Range", "60", "[80]"}}));
    EXPECT_FLOAT_EQ(s.prefs().getFloat("Pistol_Damage"), 30.0f) << "the start stores the bought level's values";
}

TEST(ShopPurchase, AWeaponWithEveryLevelBoughtShowsMaxAndAClickChangesNothing) {
    Shop s;
    s.buy();
    s.buy();
    EXPECT_EQ(s.upgradeLabel->text, "Upgrade [MAX]");
    EXPECT_EQ(s.levelText->text, "LV 2");
    EXPECT_EQ(s.rows(), (Rows{{"Damage", "45", "[MAX]"}, {"Range", "80", "[MAX]"}}));
    // With no level left the price is 0, which any balance here covers, so the click below has to
    // be stopped by the missing level and not by the price.
    EXPECT_EQ(s.shop->currentSelectedUpgradePrice, 0);
    const int currency = s.prefs().getInt("InGameCurrency");
    EXPECT_EQ(currency, 1000000 - 250 - 400);
    s.audio().clearEvents();
    s.buy();
    EXPECT_EQ(s.prefs().getInt("InGameCurrency"), currency);
    EXPECT_EQ(s.shop->InGameCurrency, currency);
    EXPECT_EQ(s.plays("Button Click"), 0);
    EXPECT_EQ(s.purchases(), 2);
}

TEST(ShopPurchase, TooLittleCurrencyDoesNothingAndPlaysNothing) {
    // 249 is one short of the price, and a stored 0 has to count as no money, not as a first run
    // with its million.
    for (const int owned : {0, 100, 249}) {
        Shop s([owned](Shop& o) { o.prefs().setInt("InGameCurrency", owned); });
        s.buy();
        EXPECT_EQ(s.prefs().getInt("InGameCurrency"), owned) << owned;
        EXPECT_FALSE(s.prefs().hasKey("Pistol_0")) << owned;
        EXPECT_FLOAT_EQ(s.prefs().getFloat("Pistol_Damage"), 20.0f) << owned;
        EXPECT_EQ(s.levelText->text, "LV 0") << owned;
        EXPECT_EQ(s.plays("Button Click"), 0) << owned;
        EXPECT_EQ(s.purchases(), 0) << owned;
    }
    Shop exact([](Shop& o) { o.prefs().setInt("InGameCurrency", 250); });
    exact.buy();
    EXPECT_EQ(exact.prefs().getInt("InGameCurrency"), 0) << "the exact price buys";
}

TEST(ShopBrowse, NextAndPreviousWrapAroundTheWeapons) {
    Shop s;
    const std::pair<bool, const char*> steps[] = {{true, "Knife"},    {true, "Rifle"},     {true, "Pistol"},
                                                  {false, "Rifle"},   {false, "Knife"},    {false, "Pistol"}};
    int clicks = 0;
    for (const auto& [next, expected] : steps) {
        (next ? s.shop->NextWeaponBtn : s.shop->PreviousWeaponBtn)->click();
        EXPECT_EQ(s.name->text, expected);
        EXPECT_EQ(s.plays("Button Click"), ++clicks);
        std::size_t visible = 0;
        for (const auto& d : s.shop->attributesDefinitions) visible += d.WeaponMesh->activeSelf() ? 1 : 0;
        EXPECT_EQ(visible, 1u);
        // Every design has two attributes, so rows left over from the last weapon would make four.
        EXPECT_EQ(s.shop->SpawnedAttributes.size(), 2u) << "the previous weapon's rows are gone";
    }
}

// The preview skips acquired levels and entries of value 0, and the level bought is the one
// the last row's search found.
TEST(ShopBrowse, APreviewOfZeroLooksOnToTheNextLevel) {
    Shop s;
    s.shop->OnNextWeaponBtnClick();
    s.shop->OnNextWeaponBtnClick();
    EXPECT_EQ(s.rows(), (Rows{{"Rate", "5", "[8]"}, {"Capacity", "30", "[40]"}}));
    EXPECT_EQ(s.shop->currentSelectedUpgradeCount, 1) << "found by the last row";
    EXPECT_EQ(s.upgradeLabel->text, "Upgrade [300]") << "the price is the first level not acquired";
    s.buy();
    EXPECT_EQ(s.prefs().getInt("Rifle_1"), 1);
    EXPECT_FALSE(s.prefs().hasKey("Rifle_0"));
    // Rate takes 9 from level index 1, going from 5 past the previewed 8, while the currency falls
    // by the 300 of index 0: 1000000 becomes 999700.
    EXPECT_FLOAT_EQ(s.prefs().getFloat("Rifle_fireRate"), 9.0f);
    EXPECT_EQ(s.prefs().getInt("InGameCurrency"), 1000000 - 300);
}

TEST(ShopLeave, MainMenuFadesToTheSceneNamedMainMenu) {
    Shop s;
    s.frames(65);
    s.shop->OnButtonHover();
    EXPECT_EQ(s.plays("Button Hover"), 2);
    s.shop->OpenMainMenu();
    EXPECT_EQ(s.plays("Button Click"), 1);
    // The click only starts the fade; the scene changes while frames run, so they have to pass
    // before the name is read.
    s.frames(62);
    EXPECT_EQ(s.rt.activeSceneName(), "Main Menu");
}

// The child buys a level and is killed right after the click; what the file holds is what
// the next run of the game reads.
TEST(ShopPurchase, APurchaseSurvivesTheGameBeingKilledAfterTheClick) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time apart; it is taken before the fork, so
    // parent and child share one path.
    const fs::path dir = fs::temp_directory_path() / ("corvane-shop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    fs::remove(path);
    int fds[2];
    // The pipe carries one byte from the child once the click is done, so the kill cannot come too
    // early.
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The file is opened in the child alone and before the shop loads, so that the purchase
        // goes to this file; the starting 1000 is flushed so that it is there whatever follows.
        Shop s([&](Shop& o) {
            // _exit leaves without running the exit handlers and stream flushes inherited from the
            // test process; the codes 2 and 3 show up in the parent's status.
            if (!StoreHost::openFile(o.prefs(), path)) ::_exit(2);
            o.prefs().setInt("InGameCurrency", 1000);
            o.prefs().flush();
        });
        s.buy();
        // If this key were found later, something after the click would have saved the file, and
        // the test would prove nothing about the purchase itself.
        s.prefs().setInt("after the click", 1);  // never flushed: lost with the process
        const char done = 1;
        if (::write(fds[1], &done, 1) != 1) ::_exit(3);
        // Waits to be killed: returning would run destructors and go on with the test run in the
        // child.
        for (;;) ::pause();
    }
    ::close(fds[1]);
    char done = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0
    // instead of blocking, and `told` is false.
    const bool told = ::read(fds[0], &done, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    // Checked only after the child is killed and reaped, as a failed ASSERT returns at once and
    // would leave it behind.
    ASSERT_TRUE(told) << "the child did not get to the click: " << status;
    Preferences next;
    ASSERT_TRUE(StoreHost::openFile(next, path));
    EXPECT_EQ(next.getInt("InGameCurrency"), 750);
    EXPECT_EQ(next.getInt("Pistol_0"), 1);
    EXPECT_FLOAT_EQ(next.getFloat("Pistol_Damage"), 30.0f);
    EXPECT_FALSE(next.hasKey("after the click"));
    StoreHost::closeFile(next);
    fs::remove_all(dir);
}

}  // namespace
