/*
 * Fills a level tile with its picture, name and number, and reacts to clicks and hovering.
 * Initialize keeps the scene name that a later click passes to the fade. Sound names are looked up
 * in the scene selection at the moment of use, so without a selection the tile makes no sound but
 * still starts the fade.
 */
#include "menus/SceneObject.h"

#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuSceneSelection.h"
#include "menus/MenuScene.h"
#include "platform/World.h"
#include "platform/store/Preferences.h"

namespace Corvane {

namespace {

const MainMenuSceneSelection* selection(const platform::World& world) {
    return world.findObjectOfType<MainMenuSceneSelection>();
}

}  // namespace

void SceneObject::Initialize(platform::SpriteRef _img, std::string displayName, std::string sceneName, int Count) {
    SceneToLoad = std::move(sceneName);
    if (SceneImage) SceneImage->sprite = std::move(_img);
    if (SceneNameText) SceneNameText->text = std::move(displayName);
    if (SceneCountText) SceneCountText->text = std::to_string(Count + 1);
    if (auto* button = object().getComponent<platform::Button>())
        button->onClick.addListener([self = platform::Ref<SceneObject>(this)] {
            if (self) self->OnSceneObjectClick();
        });
}

void SceneObject::OnSceneObjectClick() {
    if (auto* prefs = world().findService<platform::Preferences>()) prefs->deleteKey("LastSavedKey");
    fadeToScene(*this, 1.0f, SceneToLoad);
    if (const MainMenuSceneSelection* s = selection(world())) playMenuSound(s->ButtonClickSFX);
    // Comes last so that the click sound is requested while the manager is still registered.
    if (MainMenuAudioManager* manager = MainMenuAudioManager::Instance.get()) manager->DestroyAudioManager();
}

void SceneObject::OnSceneObjectHover() {
    if (const MainMenuSceneSelection* s = selection(world())) playMenuSound(s->ButtonHoverSFX);
}

}  // namespace Corvane
