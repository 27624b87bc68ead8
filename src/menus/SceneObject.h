#pragma once
// SceneObject: one level tile of the scene selection. Its button (on the same object) starts the
// level fresh: the remembered save slot is forgotten before the fade to the level begins.
//
// Initialize binds the tile's button; the selection calls it on each copy it makes. Sounds are
// the scene selection's (the first active MainMenuSceneSelection of the scene).
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class SceneObject : public platform::Component {
public:
    platform::Ref<platform::Image> SceneImage;
    platform::Ref<platform::Text> SceneNameText;
    platform::Ref<platform::Text> SceneCountText;  // the tile's number, counted from 1

    void Initialize(platform::SpriteRef _img, std::string displayName, std::string sceneName, int Count);
    void OnSceneObjectClick();
    void OnSceneObjectHover();

    const std::string& sceneToLoad() const { return SceneToLoad; }

    PLATFORM_TYPE(SceneObject) {
        FIELD(SceneImage);
        FIELD(SceneNameText);
        FIELD(SceneCountText);
        FIELD(SceneToLoad, platform::kPrivate | platform::kRuntime);
        OPERATION(OnSceneObjectClick);
        OPERATION(OnSceneObjectHover);
    }

private:
    std::string SceneToLoad;
};

}  // namespace Corvane
