/*
 * Fades a black image over the menu and switches scenes behind it. Both routines call cover first,
 * drive the alpha frame by frame, and hand input back through setEvents(true) when they finish.
 * They run on the caller, so the fader can vanish between frames; both check a handle to it after
 * a wait before touching members.
 */
#include "menus/MainMenuFader.h"

#include "platform/Math.h"
#include "platform/World.h"

namespace Corvane {

using platform::CanvasGroup;

void MainMenuFader::onCreate() {
    if (MainMenuFader* old = Instance.get(); old && old != this) world().destroy(old->object());
    Instance.set(*this);
}

void MainMenuFader::onDestroy() { Instance.clear(*this); }

float MainMenuFader::alpha() const {
    const CanvasGroup* group = BlackFader ? BlackFader->object().getComponent<CanvasGroup>() : nullptr;
    return group ? group->alpha() : 0.0f;
}

void MainMenuFader::setAlpha(float a) {
    if (!BlackFader) return;
    if (CanvasGroup* group = BlackFader->object().getComponent<CanvasGroup>()) group->setAlpha(a);
}

void MainMenuFader::setEvents(bool on) {
    // Found when disabling (a disabled event system is still found, so a fade that starts during
    // another one keeps the same one to re-enable).
    if (!on || !eventSystem) eventSystem = world().findObjectOfType<platform::EventSystem>();
    if (eventSystem) eventSystem->setEnabled(on);
}

void MainMenuFader::cover() {
    setEvents(false);
    if (BlackFader) BlackFader->setEnabled(true);
}

platform::Routine MainMenuFader::Fade(float alpha, float duration) {
    platform::Ref<MainMenuFader> self(this);
    platform::World& world = this->world();
    cover();
    float t = 0.0f;
    while (t < duration) {
        // The lerp starts from the alpha already reached, so the steps compound: from 1 to 0 over
        // 1 s with 0.25 s frames the alpha goes 1, 0.75, 0.375, 0.094, then the line after the
        // loop sets 0.
        setAlpha(platform::lerp(this->alpha(), alpha, t / duration));
        t += world.time().delta();
        co_await platform::nextFrame();
        if (!self) co_return;
    }
    setAlpha(alpha);
    if (alpha == 0.0f && BlackFader) BlackFader->setEnabled(false);
    setEvents(true);
}

platform::Routine MainMenuFader::FadeToScene(float duration, std::string SceneName) {
    platform::Ref<MainMenuFader> self(this);
    platform::World& world = this->world();
    cover();
    float t = 0.0f;
    while (t < duration) {
        // Unlike Fade, this ignores the alpha present at the start and rises linearly.
        setAlpha(t / duration);
        t += world.time().delta();
        co_await platform::nextFrame();
        if (!self) co_return;
    }
    setAlpha(1.0f);
    setEvents(true);
    LoadThisScene(SceneName);
}

void MainMenuFader::LoadThisScene(std::string SceneName) { world().loadScene(SceneName); }

}  // namespace Corvane
