/*
 * Runs the weapon shop: shows one weapon at a time with its attributes, sells its upgrade levels
 * for in-game currency and stores the outcome in Preferences. ShowWeaponForUpgrade sets
 * currentSelectedWeaponName, currentSelectedUpgradeCount and currentSelectedUpgradePrice for the
 * weapon at currentWpnIndex, and the purchase relies on them. A purchase writes the new values and
 * an acquired flag, takes the price, and shows the weapon again, which reads the flag back and
 * refreshes the screen. The weapon's name is part of its stored keys, so renaming a weapon
 * detaches it from its saved upgrades.
 */
#include "menus/MainMenuShopController.h"

#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuFader.h"
#include "menus/MenuScene.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/store/Preferences.h"
#include "weapons/WeaponUpgradesHelper.h"

namespace Corvane {

namespace {

constexpr const char* kCurrencyKey = "InGameCurrency";
// Used as long as no balance is stored under the key; the first purchase stores one.
constexpr int kStartingCurrency = 1000000;

// Level numbers count from 0, so the first level of a weapon named W is stored as "W_0".
std::string levelKey(const std::string& weapon, std::size_t level) { return weapon + "_" + std::to_string(level); }

void placeUnder(platform::SceneObject& o, platform::Vec3 scale) {
    o.setLocalPosition(platform::Vec3::zero());
    o.setLocalRotation(platform::Quat::identity());
    o.setLocalScale(scale);
}

// Binds a button to a handler of the shop, through a checked handle.
void bind(const platform::Ref<platform::Button>& button, MainMenuShopController& shop,
          void (MainMenuShopController::*handler)()) {
    if (!button) return;
    button->onClick.addListener([self = platform::Ref<MainMenuShopController>(&shop), handler] {
        if (self) (self.get()->*handler)();
    });
}

}  // namespace

void MainMenuShopController::onCreate() {
    if (auto* stats = world().findService<platform::Stats>()) stats->declare(kPurchasesCounter);
}

// The order matters: stored upgrades are loaded and types are copied before a purchase can use
// them, and the mesh copies must exist before ShowWeaponForUpgrade switches one on.
void MainMenuShopController::onStart() {
    startMenuScene(*this);
    if (!eventSystem) eventSystem = world().findObjectOfType<platform::EventSystem>();
    if (eventSystem && UpgradeWeaponBtn) {
        eventSystem->firstSelected = &UpgradeWeaponBtn->object();
        eventSystem->setSelected(&UpgradeWeaponBtn->object());
    }
    SetCurrentValueAsDefaultValue();
    SetAttributesTypes();
    SpawnAllWeaponMeshes();
    ShowWeaponForUpgrade(currentWpnIndex);
    bind(NextWeaponBtn, *this, &MainMenuShopController::OnNextWeaponBtnClick);
    bind(PreviousWeaponBtn, *this, &MainMenuShopController::OnPreviousWeaponBtnClick);
    bind(UpgradeWeaponBtn, *this, &MainMenuShopController::OnUpgradeButtonClick);
    InGameCurrency = world().service<platform::Preferences>().getInt(kCurrencyKey, kStartingCurrency);
    showCurrency();
}

void MainMenuShopController::showCurrency() {
    if (InGameCurrencyText) InGameCurrencyText->text = std::to_string(InGameCurrency) + " $";
}

// Null when currentWpnIndex is outside the list, which covers an empty list too.
AttributesDefinition* MainMenuShopController::shown() {
    if (currentWpnIndex < 0 || currentWpnIndex >= static_cast<int>(attributesDefinitions.size())) return nullptr;
    return &attributesDefinitions[static_cast<std::size_t>(currentWpnIndex)];
}

// The key starts with currentSelectedWeaponName, so callers must set that first. A type with an
// empty suffix has no key and is skipped.
void MainMenuShopController::SetValueAccordingToType(WeaponUpgradesTypes _type, float val) {
    const std::string_view suffix = upgradeKeySuffix(_type);
    if (suffix.empty()) return;
    world().service<platform::Preferences>().setFloat(currentSelectedWeaponName + std::string(suffix), val);
}

void MainMenuShopController::SetCurrentValueAsDefaultValue() {
    for (AttributesDefinition& weapon : attributesDefinitions) {
        currentSelectedWeaponName = weapon.WeaponName;
        // Acquired levels are applied first; otherwise the write below would replace a bought
        // value in Preferences with the unimproved one.
        CheckForAcquiredUpgrades();
        for (const UnitAttribute& attribute : weapon.AllAttributes)
            SetValueAccordingToType(attribute.weaponUpgradesTypes, attribute.CurrentValue);
    }
}

// Pairs by position: entry k of a level takes the type of attribute k. Entries beyond the
// attribute list keep the type they had.
void MainMenuShopController::SetAttributesTypes() {
    for (AttributesDefinition& weapon : attributesDefinitions)
        for (AllAttributesCommonUpgrade& level : weapon.AttributeUpgrades)
            for (std::size_t k = 0; k < level.AttributeUpgrade.size() && k < weapon.AllAttributes.size(); ++k)
                level.AttributeUpgrade[k].weaponUpgradesTypes = weapon.AllAttributes[k].weaponUpgradesTypes;
}

void MainMenuShopController::SpawnAllWeaponMeshes() {
    for (AttributesDefinition& weapon : attributesDefinitions) {
        if (!weapon.WeaponMesh) continue;
        platform::SceneObject& copy = world().clone(*weapon.WeaponMesh, WeaponsMeshContainer.get());
        placeUnder(copy, weapon.WeaponMeshScale);
        copy.setActive(false);
        // From here on WeaponMesh means the copy in the shop, so showing and hiding leave the
        // template alone. A second call would clone the copies.
        weapon.WeaponMesh = &copy;
    }
}

void MainMenuShopController::CheckForAcquiredUpgrades() {
    const auto& prefs = world().service<platform::Preferences>();
    for (AttributesDefinition& weapon : attributesDefinitions) {
        if (weapon.WeaponName != currentSelectedWeaponName) continue;
        for (std::size_t j = 0; j < weapon.AttributeUpgrades.size(); ++j) {
            AllAttributesCommonUpgrade& level = weapon.AttributeUpgrades[j];
            if (prefs.getInt(levelKey(weapon.WeaponName, j), 0) != 1) continue;
            level.UpgradeAcquired = true;
            // Levels run upward and values replace rather than add: with levels 0 and 1 acquired
            // at 20 and 35, the attribute ends at 35.
            for (std::size_t k = 0; k < weapon.AllAttributes.size() && k < level.AttributeUpgrade.size(); ++k)
                weapon.AllAttributes[k].CurrentValue = static_cast<float>(level.AttributeUpgrade[k].UpgradeValue);
        }
    }
}

void MainMenuShopController::ShowWeaponForUpgrade(int index) {
    currentWpnIndex = index;
    for (AttributesDefinition& weapon : attributesDefinitions)
        if (weapon.WeaponMesh) weapon.WeaponMesh->setActive(false);
    AttributesDefinition* weapon = shown();
    if (!weapon) return;
    if (weapon->WeaponMesh) weapon->WeaponMesh->setActive(true);
    currentSelectedWeaponName = weapon->WeaponName;
    if (WeaponNameText) WeaponNameText->text = weapon->WeaponName;
    for (auto& row : SpawnedAttributes)
        if (row) world().destroy(*row);
    SpawnedAttributes.clear();
    // Brings in a level bought just before this call, so the rows below show the raised values.
    CheckForAcquiredUpgrades();
    for (const UnitAttribute& attribute : weapon->AllAttributes) {
        if (!AttributePrefab) break;
        ShopAttributeInitializer& row = world().clone(*AttributePrefab, AttributesContainer.get());
        placeUnder(row.object(), platform::Vec3::one());
        SpawnedAttributes.emplace_back(&row.object());
        // The first level not yet acquired whose entry for this attribute is not 0.
        float preview = 0.0f;
        // With level 0 acquired and level 1 offering 30, the preview is 30 and
        // currentSelectedUpgradeCount becomes 1. When no level qualifies, the preview stays 0 and
        // the count keeps its value.
        for (std::size_t j = 0; j < weapon->AttributeUpgrades.size() && preview == 0.0f; ++j) {
            const AllAttributesCommonUpgrade& level = weapon->AttributeUpgrades[j];
            if (level.UpgradeAcquired) continue;
            for (const AttributeUpgrade& entry : level.AttributeUpgrade)
                if (entry.AttributeName == attribute.AttributeName) {
                    currentSelectedUpgradeCount = static_cast<int>(j);
                    preview = static_cast<float>(entry.UpgradeValue);
                    break;
                }
        }
        const bool isMax = SetLevelTextAndUpgradePrice();
        row.SetAttributeUI(attribute.AttributeName, attribute.CurrentValue, preview, attribute.MaxValue,
                           attribute.MinValue, isMax);
    }
}

// With prices 100, 200 and 300 and the first level acquired, the label reads "Upgrade [200]" and
// the level text "LV 1". A weapon without levels counts as maxed, since 0 acquired equals 0
// levels.
bool MainMenuShopController::SetLevelTextAndUpgradePrice() {
    int price = 0, acquired = 0;
    bool isMax = false;
    for (const AttributesDefinition& weapon : attributesDefinitions) {
        if (weapon.WeaponName != currentSelectedWeaponName) continue;
        for (const AllAttributesCommonUpgrade& level : weapon.AttributeUpgrades) {
            if (!level.UpgradeAcquired && price == 0) price = level.price;
            if (level.UpgradeAcquired) ++acquired;
        }
        if (acquired == static_cast<int>(weapon.AttributeUpgrades.size())) isMax = true;
    }
    platform::Text* label = UpgradeWeaponBtn ? UpgradeWeaponBtn->object().getComponentInChildren<platform::Text>() : nullptr;
    if (label) label->text = "Upgrade [" + std::to_string(price) + "]";
    currentSelectedUpgradePrice = price;
    if (isMax) {
        if (label) label->text = "Upgrade [MAX]";
        currentSelectedUpgradePrice = 0;
    }
    if (WeaponCurrentLevelText) WeaponCurrentLevelText->text = "LV " + std::to_string(acquired);
    return isMax;
}

// Works on the weapon name and level index left by ShowWeaponForUpgrade. The stored values and the
// flags change here; CurrentValue follows when CheckForAcquiredUpgrades next runs, and the caller
// flushes the preferences.
void MainMenuShopController::SetUpgradeAsAcquired() {
    for (AttributesDefinition& weapon : attributesDefinitions) {
        if (weapon.WeaponName != currentSelectedWeaponName) continue;
        if (currentSelectedUpgradeCount < 0 ||
            currentSelectedUpgradeCount >= static_cast<int>(weapon.AttributeUpgrades.size()))
            continue;
        AllAttributesCommonUpgrade& level = weapon.AttributeUpgrades[static_cast<std::size_t>(currentSelectedUpgradeCount)];
        for (const AttributeUpgrade& entry : level.AttributeUpgrade)
            SetValueAccordingToType(entry.weaponUpgradesTypes, static_cast<float>(entry.UpgradeValue));
        level.UpgradeAcquired = true;
        world().service<platform::Preferences>().setInt(
            levelKey(currentSelectedWeaponName, static_cast<std::size_t>(currentSelectedUpgradeCount)), 1);
    }
}

void MainMenuShopController::OnUpgradeButtonClick() {
    const AttributesDefinition* weapon = shown();
    if (!weapon) return;
    bool allAcquired = true;
    for (const AllAttributesCommonUpgrade& level : weapon->AttributeUpgrades) allAcquired = allAcquired && level.UpgradeAcquired;
    // A weapon without levels also stops here, because the flag starts as true.
    if (allAcquired) return;
    if (InGameCurrency < currentSelectedUpgradePrice) return;
    SetUpgradeAsAcquired();
    // The price has to be taken before ShowWeaponForUpgrade below, which works out a new one for
    // the next level: a balance of 500 and a price of 200 leave 300.
    InGameCurrency -= currentSelectedUpgradePrice;
    auto& prefs = world().service<platform::Preferences>();
    prefs.setInt(kCurrencyKey, InGameCurrency);
    // The purchase is made permanent now: a game killed after the click keeps it.
    prefs.flush();
    showCurrency();
    if (auto* stats = world().findService<platform::Stats>()) stats->add(kPurchasesCounter);
    ShowWeaponForUpgrade(currentWpnIndex);
    playMenuSound(ButtonClickSFX);
}

void MainMenuShopController::OnNextWeaponBtnClick() {
    const int count = static_cast<int>(attributesDefinitions.size());
    if (count == 0) return;
    // Wraps round: with 3 weapons, index 2 goes on to 0.
    ShowWeaponForUpgrade(currentWpnIndex + 1 >= count ? 0 : currentWpnIndex + 1);
    playMenuSound(ButtonClickSFX);
}

void MainMenuShopController::OnPreviousWeaponBtnClick() {
    const int count = static_cast<int>(attributesDefinitions.size());
    if (count == 0) return;
    // With 3 weapons, index 0 goes back to 2.
    ShowWeaponForUpgrade(currentWpnIndex - 1 < 0 ? count - 1 : currentWpnIndex - 1);
    playMenuSound(ButtonClickSFX);
}

void MainMenuShopController::OpenMainMenu() {
    // The fade runs as this component's routine; without a fader the scene stays and just the
    // click sound is requested.
    if (MainMenuFader* fader = menuFader(*this)) startRoutine(fader->FadeToScene(1.0f, MainMenuSceneName));
    playMenuSound(ButtonClickSFX);
}

void MainMenuShopController::OnButtonHover() { playMenuSound(ButtonHoverSFX); }

}  // namespace Corvane
