/*
 * Gives menu scenes one fader and one audio manager, using the static Instance references to
 * decide whether a copy must be cloned from a named world resource. Fades run as routines on the
 * calling component. Starting a scene can create the fader, while leaving one uses only a fader
 * that is already registered.
 */
#include "menus/MenuScene.h"

#include "menus/MainMenuAudioManager.h"
#include "menus/MainMenuFader.h"
#include "platform/World.h"

namespace Corvane {

namespace {

// A copy of the named resource, or null (with a warning) when the levels provide none.
platform::SceneObject* fromResource(platform::World& world, const char* name) {
    const platform::SceneObject* resource = world.resource(name);
    if (!resource) {
        world.log().warning(std::string("Menu: no resource named \"") + name + "\"");
        return nullptr;
    }
    return &world.clone(*resource);
}

}  // namespace

MainMenuFader* menuFader(platform::Component& caller) {
    if (MainMenuFader* fader = MainMenuFader::Instance.get()) return fader;
    platform::SceneObject* copy = fromResource(caller.world(), "Fader");
    return copy ? copy->getComponentInChildren<MainMenuFader>() : nullptr;
}

void startMenuScene(platform::Component& caller) {
    if (MainMenuFader* fader = menuFader(caller)) caller.startRoutine(fader->Fade(0.0f, 1.0f));
    if (!MainMenuAudioManager::Instance) fromResource(caller.world(), "AudioManager");
}

void fadeToScene(platform::Component& caller, float duration, const std::string& scene) {
    // Without a registered fader no routine starts, and nothing here loads the scene directly
    // instead.
    if (MainMenuFader* fader = MainMenuFader::Instance.get()) caller.startRoutine(fader->FadeToScene(duration, scene));
}

}  // namespace Corvane
