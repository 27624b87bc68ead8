/*
 * Runs one countdown element with two routines side by side: LerpAlpha drives the canvas group's
 * opacity, while LerpSlider drives the bar and its colour and then ends the element's life.
 * Initialize must come first, since it stores the duration, the kind and the references that both
 * routines read.
 */
#include "inventory/Powerups_HUD.h"

#include "inventory/PowerupsManager.h"
#include "platform/World.h"

namespace Corvane {

void Powerups_HUD::Initialize(float _duration, const platform::SpriteRef& _icon, PowerupType type) {
    _PowerupType = type;
    if (platform::Image* icon = Icon.get()) icon->sprite = _icon;
    duration = _duration;
    _CanvasGroup = object().getComponent<platform::CanvasGroup>();
    platform::Slider* slider = durationSlider.get();
    platform::SceneObject* fill = slider ? slider->object().findChild("Fill Area/Fill") : nullptr;
    FillImage = fill ? fill->getComponent<platform::Image>() : nullptr;
    startRoutine(LerpAlpha(1.0f));
    startRoutine(LerpSlider());
}

platform::Routine Powerups_HUD::LerpAlpha(float a) {
    platform::CanvasGroup* group = _CanvasGroup.get();
    if (!group) co_return;
    const float from = group->alpha();
    // Progress is the share of the fade time passed: from 0 to 1, t = 0.25 of 0.5 s gives an alpha
    // of 0.5. The group is looked up again after each wait, since it may have gone in between.
    for (float t = 0.0f; t < kPowerupFadeSeconds; t += world().time().delta()) {
        if (platform::CanvasGroup* g = _CanvasGroup.get())
            g->setAlpha(platform::lerp(from, a, t / kPowerupFadeSeconds));
        co_await platform::nextFrame();
    }
}

platform::Routine Powerups_HUD::LerpSlider() {
    platform::Slider* slider = durationSlider.get();
    platform::Image* fill = FillImage.get();
    const float fromValue = slider ? slider->value() : 0.0f;
    const platform::Color fromColor = fill ? fill->color : platform::Color::white();
    // With a duration of 10 and a bar starting at 1, t = 2.5 gives f = 0.25 and a value of 0.75. A
    // duration of 0 or less skips the loop, so the division never sees zero.
    for (float t = 0.0f; t < duration; t += world().time().delta()) {
        const float f = t / duration;
        if (platform::Slider* s = durationSlider.get()) s->setValue(platform::lerp(fromValue, 0.0f, f));
        if (platform::Image* i = FillImage.get()) i->color = platform::lerp(fromColor, platform::Color::red(), f);
        co_await platform::nextFrame();
    }
    // The last frame's fraction is just under 1: the element ends empty and red.
    if (platform::Slider* s = durationSlider.get()) s->setValue(0.0f);
    if (platform::Image* i = FillImage.get()) i->color = platform::Color::red();
    co_await platform::waitSeconds(kPowerupEndPause);
    startRoutine(LerpAlpha(0.0f));
    // Reached only after the end pause, so a 10 s powerup keeps its flag for about 10.1 s. It has
    // to run before the element is destroyed, as nothing else in this class clears the flag.
    DisableActiveStatus();
    object().destroy(kPowerupEndPause);
}

void Powerups_HUD::DisableActiveStatus() {
    if (PowerupsManager* manager = PowerupsManager::Instance.get()) manager->DisableActiveStatus(_PowerupType);
}

}  // namespace Corvane
