#pragma once
// MainMenuShopController: the shop screen. It shows one weapon at a time with a row per
// upgradable attribute, steps through the weapons, and sells the next upgrade level of the
// shown weapon for in-game currency.
//
// Everything it decides lives in the preferences store: "InGameCurrency" (1000000 when absent),
// one flag per weapon and level (weapon + "_" + level index, 1 when bought) and one float per
// weapon and attribute (weapon + the attribute's suffix, see upgradeKeySuffix), which the
// weapons take over in the levels. A purchase is flushed at once, so it survives the game being
// killed right after the click.
//
// Lifecycle:
// - onStart: the common menu start (fader, audio manager), the upgrade button selected first,
//   the stored values of every weapon written from its acquired levels, the level types
//   filled in, the display models spawned, the first weapon shown, the buttons bound and the
//   currency read. Nothing before: the design data must have been read in full.
// Each purchase counts in the "purchases" run counter.
#include <string>
#include <vector>

#include "SharedTypes.h"
#include "menus/ShopAttributeInitializer.h"
#include "menus/ShopRecords.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

inline constexpr const char* kPurchasesCounter = "purchases";

class MainMenuShopController : public platform::Component {
public:
    platform::Ref<ShopAttributeInitializer> AttributePrefab;  // template of a row
    platform::Ref<platform::Text> WeaponNameText, WeaponCurrentLevelText, InGameCurrencyText;
    platform::Ref<platform::Button> NextWeaponBtn, PreviousWeaponBtn, UpgradeWeaponBtn;
    platform::Ref<platform::SceneObject> AttributesContainer, WeaponsMeshContainer;
    std::string MainMenuSceneName = "Main Menu";
    std::string ButtonClickSFX = "Button Click";
    std::string ButtonHoverSFX = "Button Hover";
    std::vector<AttributesDefinition> attributesDefinitions;  // display order
    int currentWpnIndex = 0;
    std::vector<platform::Ref<platform::SceneObject>> SpawnedAttributes;
    int InGameCurrency = 0;
    int currentSelectedUpgradePrice = 0;  // 0 at the maximum level
    int currentSelectedUpgradeCount = 0;  // the level the upgrade button buys
    std::string currentSelectedWeaponName;
    platform::Ref<platform::EventSystem> eventSystem;

    void SetCurrentValueAsDefaultValue();
    void SetAttributesTypes();
    void SpawnAllWeaponMeshes();
    void ShowWeaponForUpgrade(int index);
    // True when the weapon being worked on has every level acquired.
    bool SetLevelTextAndUpgradePrice();
    void CheckForAcquiredUpgrades();
    // Stores `val` under the weapon being worked on + the type's suffix; no key for other types.
    void SetValueAccordingToType(WeaponUpgradesTypes _type, float val);
    void SetUpgradeAsAcquired();
    void OnNextWeaponBtnClick();
    void OnPreviousWeaponBtnClick();
    void OnUpgradeButtonClick();
    void OpenMainMenu();
    void OnButtonHover();

    void onCreate() override;
    void onStart() override;

    PLATFORM_TYPE(MainMenuShopController) {
        FIELD(AttributePrefab);
        FIELD(WeaponNameText);
        FIELD(WeaponCurrentLevelText);
        FIELD(InGameCurrencyText);
        FIELD(NextWeaponBtn);
        FIELD(PreviousWeaponBtn);
        FIELD(UpgradeWeaponBtn);
        FIELD(AttributesContainer);
        FIELD(WeaponsMeshContainer);
        FIELD(MainMenuSceneName);
        FIELD(ButtonClickSFX);
        FIELD(ButtonHoverSFX);
        FIELD(attributesDefinitions);
        FIELD(currentWpnIndex);
        FIELD(SpawnedAttributes, platform::kRuntime);
        FIELD(InGameCurrency, platform::kRuntime);
        FIELD(currentSelectedUpgradePrice, platform::kRuntime);
        FIELD(currentSelectedUpgradeCount, platform::kRuntime);
        FIELD(currentSelectedWeaponName, platform::kRuntime);
        FIELD(eventSystem);
        OPERATION(OnNextWeaponBtnClick);
        OPERATION(OnPreviousWeaponBtnClick);
        OPERATION(OnUpgradeButtonClick);
        OPERATION(OpenMainMenu);
        OPERATION(OnButtonHover);
    }

private:
    AttributesDefinition* shown();
    void showCurrency();
};

}  // namespace Corvane
