#pragma once
// What every menu scene (main menu, scene selection, shop) does before its first frame, and the
// fades its buttons start. Fades run on the calling component.
#include <string>

namespace platform {
class Component;
}

namespace Corvane {

class MainMenuFader;

// The fader, created from the "Fader" resource when none is registered; null when neither exists.
MainMenuFader* menuFader(platform::Component& caller);
// Fader (created when missing) fading in over 1 s, then the audio manager (created from the
// "AudioManager" resource when missing).
void startMenuScene(platform::Component& caller);
// Runs the fader's fade to `scene` over `duration` on `caller` when a fader exists.
void fadeToScene(platform::Component& caller, float duration, const std::string& scene);

}  // namespace Corvane
