/*
 * Shows an owner's health on a slider that eases after hits. onStart links bar and owner in both
 * directions, so the owner can call StartLerp and the bar can read the health back. The three
 * routines differ just in the reader they hand to LerpSlider, which does the animation and removes
 * the bar when health has run out.
 */
#include "world/Healthbar.h"

#include "platform/Math.h"
#include "platform/World.h"

namespace Corvane {

void Healthbar::onStart() {
    if (auto* t = object().getComponentInParent<Turret>()) {
        _th_health = t;
        t->_turretHealth.healthBar = this;
        bindTo(t->_turretHealth.Health);
    }
    if (auto* p = object().getComponentInParent<DestructibleProps>()) {
        _dp_health = p;
        p->healthBar = this;
        bindTo(p->Health);
    }
    if (auto* s = object().getComponentInParent<ShooterAIStateManager>()) {
        _sAI_health = s;
        s->Health.healthBar = this;
        bindTo(s->Health.Health);
    }
}

void Healthbar::bindTo(int startingHealth) {
    healthSlider = object().getComponentInChildren<platform::Slider>();
    // The camera is taken here, so a bar that found no owner has none to turn toward.
    mainCamera = world().mainCamera();
    if (platform::Slider* slider = healthSlider.get()) {
        slider->setMaxValue(static_cast<float>(startingHealth));
        slider->setValue(static_cast<float>(startingHealth));
    }
}

void Healthbar::onFrame() {
    if (platform::SceneObject* cam = mainCamera.get()) object().lookAt(cam->position());
}

void Healthbar::StartLerp() {
    if (!object().activeInHierarchy()) return;
    // The owner is looked up again, in the same order as in onStart, and the first match picks the
    // routine. A hit during an animation starts another one beside it; both head for the same
    // present health.
    if (object().getComponentInParent<Turret>())
        startRoutine(TurretLerpSlider());
    else if (object().getComponentInParent<DestructibleProps>())
        startRoutine(DestructiblePropsLerpSlider());
    else if (object().getComponentInParent<ShooterAIStateManager>())
        startRoutine(ShooterAILerpSlider());
}

platform::Routine Healthbar::TurretLerpSlider() { return LerpSlider(&Healthbar::turretHealth); }
platform::Routine Healthbar::DestructiblePropsLerpSlider() { return LerpSlider(&Healthbar::propHealth); }
platform::Routine Healthbar::ShooterAILerpSlider() { return LerpSlider(&Healthbar::shooterAIHealth); }

int Healthbar::turretHealth() const {
    const Turret* t = _th_health.get();
    return t ? t->_turretHealth.Health : 0;
}

int Healthbar::propHealth() const {
    const DestructibleProps* p = _dp_health.get();
    return p ? p->Health : 0;
}

int Healthbar::shooterAIHealth() const {
    const ShooterAIStateManager* s = _sAI_health.get();
    return s ? s->Health.Health : 0;
}

platform::Routine Healthbar::LerpSlider(int (Healthbar::*health)() const) {
    if (auto* group = object().getComponent<platform::CanvasGroup>()) group->setAlpha(1.0f);
    float et = 0.0f;
    while (et < lerpDuration) {
        if (platform::Slider* slider = healthSlider.get())
            slider->setValue(platform::lerp(slider->value(), static_cast<float>((this->*health)()), et / lerpDuration));
        et += world().time().delta();
        co_await platform::nextFrame();
    }
    // Checked after the loop so the bar stays visible while it drains; with a lerpDuration of 0
    // this check still runs.
    if ((this->*health)() <= 0) world().destroy(object());
}

}  // namespace Corvane
