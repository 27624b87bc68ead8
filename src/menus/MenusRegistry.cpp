/*
 * Adds the menu component types to the registry it is given, one call for each type. A new menu
 * component needs its own call here and its header above, because add takes the type as a template
 * argument.
 */
#include "menus/MenusRegistry.h"

#include "menus/AdsShowVideo.h"
#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuCharIK.h"
#include "menus/MainMenuController.h"
#include "menus/MainMenuFader.h"
#include "menus/MainMenuSceneSelection.h"
#include "menus/MainMenuShopController.h"
#include "menus/OptionsMenuController.h"
#include "menus/SceneObject.h"
#include "menus/ShopAttributeInitializer.h"
#include "platform/Reflection.h"

namespace Corvane {

void registerMenusComponents(platform::Registry& registry) {
    registry.add<MainMenuFader>();
    registry.add<MainMenuAudioManager>();
    registry.add<MainMenuController>();
    registry.add<MainMenuSceneSelection>();
    registry.add<SceneObject>();
    registry.add<MainMenuCharIK>();
    registry.add<MainMenuShopController>();
    registry.add<ShopAttributeInitializer>();
    registry.add<OptionsMenuController>();
    // The headers included above also bring in AdsShowRewardedVideo and ApplicationManager, which
    // have no include under their own names.
    registry.add<AdsShowRewardedVideo>();
    registry.add<AdsShowVideo>();
    registry.add<ApplicationManager>();
}

}  // namespace Corvane
