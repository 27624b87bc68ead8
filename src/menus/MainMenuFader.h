#pragma once
// MainMenuFader: the full-screen black fader of the menu scenes, reachable through `Instance`.
//
// Lifecycle:
// - onCreate: becomes `Instance`; an earlier fader still registered has its object destroyed
//   (each menu scene may bring its own, or create one from the "Fader" resource).
// - Fade and FadeToScene are timed routines that run on the caller (start them with the
//   caller's startRoutine), so a fade outlives neither the scene nor the caller. Both disable
//   the scene's UI event system while they run: no menu button can be pressed during a fade.
// BlackFader is the screen-covering image; its object carries the canvas group whose alpha is
// faded. Keep the fader on another object than the image: an alpha of 0 disables the image.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneInstance.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class MainMenuFader : public platform::Component {
public:
    platform::Ref<platform::Image> BlackFader;
    static inline platform::SceneInstance<MainMenuFader> Instance;

    // The alpha moves toward `alpha` by the fraction elapsed / duration each frame, then lands on
    // it exactly; a duration <= 0 lands at once, in the same frame. Alpha 0 disables the image.
    platform::Routine Fade(float alpha, float duration);
    // The alpha rises from 0 to 1 over `duration`, then the scene named SceneName is loaded.
    platform::Routine FadeToScene(float duration, std::string SceneName);
    void LoadThisScene(std::string SceneName);

    float alpha() const;

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(MainMenuFader) {
        FIELD(BlackFader);
        OPERATION(LoadThisScene);
    }

private:
    void setAlpha(float a);
    void setEvents(bool on);
    // The start of every fade: no input, the image on.
    void cover();
    platform::Ref<platform::EventSystem> eventSystem;
};

}  // namespace Corvane
