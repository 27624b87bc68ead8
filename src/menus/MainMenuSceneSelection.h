#pragma once
// MainMenuSceneSelection: the paged row of level tiles. One tile per MainMenuSceneObject entry,
// MaxAllowedSceneObjects per page; next and previous page through them.
//
// Lifecycle:
// - onStart: the common menu start, then the tiles are made (all hidden), the first page is
//   shown, and the next and previous buttons are bound.
// Paging keeps lastItemEnabledIndex, the first tile after the page shown; on the last page it
// stays, so "next" there shows the same page again.
#include <string>
#include <vector>

#include "menus/SceneObject.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

struct MainMenuSceneObject {
    std::string SceneNameToDisplay;
    std::string SceneNameInBuildSettings;  // the catalogue name loaded by the tile
    platform::SpriteRef SceneImage;
    platform::Ref<platform::SceneObject> mySceneObject;  // the tile made for it

    PLATFORM_TYPE(MainMenuSceneObject) {
        FIELD(SceneNameToDisplay);
        FIELD(SceneNameInBuildSettings);
        FIELD(SceneImage);
        FIELD(mySceneObject, platform::kRuntime);
    }
};

class MainMenuSceneSelection : public platform::Component {
public:
    int MaxAllowedSceneObjects = 3;
    platform::Ref<platform::SceneObject> SceneObjectsContainer;
    platform::Ref<SceneObject> SceneObjectPrefab;  // template of a tile
    platform::Ref<platform::Button> NextButton, PreviousButton;
    std::string ButtonClickSFX = "Button Click";
    std::string ButtonHoverSFX = "Button Hover";
    std::vector<Corvane::MainMenuSceneObject> MainMenuSceneObject;
    platform::Ref<platform::EventSystem> eventSystem;  // found at start (disabled while the fade runs)
    std::vector<platform::Ref<platform::SceneObject>> AllSceneObjects;
    int lastItemEnabledIndex = 0;

    void SpawnSceneObjects();
    void EnableSceneObjects_Forward();
    void EnableSceneObjects_Backward();
    void OnNextButtonClick();
    void OnPreviousButtonClick();
    void OnMainMenuClick();
    void OnButtonHover();

    void onStart() override;

    PLATFORM_TYPE(MainMenuSceneSelection) {
        FIELD(MaxAllowedSceneObjects);
        FIELD(SceneObjectsContainer);
        FIELD(SceneObjectPrefab);
        FIELD(NextButton);
        FIELD(PreviousButton);
        FIELD(ButtonClickSFX);
        FIELD(ButtonHoverSFX);
        FIELD(MainMenuSceneObject);
        FIELD(FirstSceneObject, platform::kPrivate | platform::kRuntime);
        FIELD(eventSystem, platform::kRuntime);
        FIELD(AllSceneObjects, platform::kRuntime);
        FIELD(lastItemEnabledIndex, platform::kRuntime);
        OPERATION(OnNextButtonClick);
        OPERATION(OnPreviousButtonClick);
        OPERATION(OnMainMenuClick);
        OPERATION(OnButtonHover);
    }

private:
    platform::Ref<platform::SceneObject> FirstSceneObject;
    void showTile(std::size_t i, bool on);
};

}  // namespace Corvane
