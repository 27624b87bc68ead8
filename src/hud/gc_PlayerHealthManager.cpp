/*
 * Drives the player's health bars and fades the HUD out on death. A health change stores
 * currentHealth and starts or returns a routine that moves HealthSlider first; DamageSlider
 * catches up afterwards, so the gap between them shows the recent loss. The bar routines blend
 * from the current fill by a factor that grows with their running time, one step per frame.
 * DisableUI ends the display: it fades the canvas groups and hands over to the GameOver instance.
 */
#include "hud/gc_PlayerHealthManager.h"

#include "hud/GameOver.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"

namespace Corvane {

using platform::CanvasGroup;
using platform::Image;
using platform::Ref;
using platform::Routine;

void gc_PlayerHealthManager::describe(platform::TypeBuilder<gc_PlayerHealthManager>& t) {
    FIELD(currentHealth);
    FIELD(maximumHealth);
    FIELD(damageLerpDuration);
    FIELD(HealthSlider, platform::kRuntime);
    FIELD(DamageSlider, platform::kRuntime);
    // Registered by hand so that the recorded name goes without the member's trailing underscore.
    t.field("uiDisabled", &gc_PlayerHealthManager::uiDisabled_, platform::kPrivate | platform::kRuntime);
}

namespace {
// Gives an empty Ref, after the warning, when the object or its image is missing, so later code
// must test a slider before using it.
Ref<Image> imageNamed(platform::World& world, const char* name) {
    platform::SceneObject* o = world.find(name);
    Image* image = o ? o->getComponent<Image>() : nullptr;
    if (!image) world.log().warning(std::string("gc_PlayerHealthManager: no image named \"") + name + "\"");
    return image;
}
}  // namespace

void gc_PlayerHealthManager::onCreate() {
    Instance.set(*this);
    HealthDisplay::Current = this;
    HealthSlider = imageNamed(world(), "HealthSlider");
    DamageSlider = imageNamed(world(), "DamageSlider");
}

void gc_PlayerHealthManager::onDestroy() { Instance.clear(*this); }

// The casts keep the fraction: 50 of 200 gives 0.25, where integer division would give 0. A
// maximum of 0 gives an empty bar instead of a division by zero.
float gc_PlayerHealthManager::fillFor(int health, int maximum) {
    if (maximum == 0) return 0.0f;
    return static_cast<float>(health) / static_cast<float>(maximum);
}

void gc_PlayerHealthManager::Initialize(int maxHealth, int currHealth) {
    currentHealth = currHealth;
    maximumHealth = maxHealth;
    // Both bars start empty so that the delayed fill rises from zero to the current health.
    if (HealthSlider) HealthSlider->setFillAmount(0.0f);
    if (DamageSlider) DamageSlider->setFillAmount(0.0f);
    startRoutine(LerpHealthSlider(true));
}

void gc_PlayerHealthManager::LerpSliders(int newHealth) {
    currentHealth = newHealth;
    // The goal is fixed at this hit, unlike the one in LerpHealthSlider, which is worked out again
    // from currentHealth each frame.
    startRoutine(LerpDamageSlider(fillFor(newHealth, maximumHealth)));
}

// An ordinary function, not a coroutine: currentHealth changes at the call itself, and the
// returned routine is left for the caller to start.
Routine gc_PlayerHealthManager::HealthRestored(int health) {
    currentHealth = health;
    return LerpHealthSlider(false);
}

// The bar routines may be hosted by another component (the controller starts the fill after
// healing), so they re-check this manager after every wait.
Routine gc_PlayerHealthManager::LerpHealthSlider(bool delay) {
    // Held in the routine's own frame, so it can still be tested after a wait during which the
    // manager was destroyed; no member may be touched before that test.
    Ref<gc_PlayerHealthManager> self = this;
    platform::World& world = this->world();
    float t = 0.0f;
    if (delay) {
        while (t < 0.5f) {
            t += world.time().delta();
            co_await platform::nextFrame();
            if (!self) co_return;
        }
        t = 0.0f;
    }
    // The factor applies to the gap that is left: at t = 1.5 a bar at 0.6 heading for 1.0 moves to
    // 0.8 in that one frame.
    while (t < 3.0f) {
        if (HealthSlider)
            HealthSlider->setFillAmount(
                platform::lerp(HealthSlider->fillAmount(), fillFor(currentHealth, maximumHealth), t / 3.0f));
        t += world.time().delta();
        co_await platform::nextFrame();
        if (!self) co_return;
    }
    // The loop moves the health bar alone, so the damage bar is set level with it once the fill
    // ends.
    if (HealthSlider && DamageSlider) DamageSlider->setFillAmount(HealthSlider->fillAmount());
}

Routine gc_PlayerHealthManager::LerpDamageSlider(float fillAmt) {
    Ref<gc_PlayerHealthManager> self = this;
    platform::World& world = this->world();
    // The health bar moves in half the time, then the damage bar follows over the full time: a
    // damageLerpDuration of 2 gives 1 s and then 2 s. With 0 neither loop runs, so the divisions
    // by it are not reached.
    const float healthDuration = damageLerpDuration * 0.5f;
    float t = 0.0f;
    while (t < healthDuration) {
        if (HealthSlider)
            HealthSlider->setFillAmount(platform::lerp(HealthSlider->fillAmount(), fillAmt, t / healthDuration));
        t += world.time().delta();
        co_await platform::nextFrame();
        if (!self) co_return;
    }
    t = 0.0f;
    // This phase heads for the health bar's live fill, not fillAmt, so the damage bar follows even
    // if another routine has moved the health bar since.
    while (t < damageLerpDuration) {
        if (HealthSlider && DamageSlider)
            DamageSlider->setFillAmount(
                platform::lerp(DamageSlider->fillAmount(), HealthSlider->fillAmount(), t / damageLerpDuration));
        t += world.time().delta();
        co_await platform::nextFrame();
        if (!self) co_return;
    }
}

void gc_PlayerHealthManager::DisableUI() {
    if (uiDisabled_) return;  // the player dies once; a second call would restart the fades
    uiDisabled_ = true;
    std::vector<Ref<CanvasGroup>> groups;
    auto collect = [&](const char* name, bool required) {
        platform::SceneObject* o = world().find(name);
        CanvasGroup* group = o ? o->getComponent<CanvasGroup>() : nullptr;
        if (group)
            groups.emplace_back(group);
        else if (o || required)  // an optional object that exists must still be fadable
            world().log().warning(std::string("gc_PlayerHealthManager: no canvas group named \"") + name + "\"");
    };
    collect("HUD", true);
    collect("Crosshair", true);
    collect("ScreenVignett", true);
    collect("Mobile Controls Rig", false);
    startRoutine(hideUI(std::move(groups)));
    if (GameOver* gameOver = GameOver::Instance.get()) gameOver->EnableGameOver();
}

// The list is taken by value so that the routine still owns it after DisableUI has returned.
Routine gc_PlayerHealthManager::hideUI(std::vector<Ref<CanvasGroup>> cg) {
    // With no groups the loop below would neither wait nor add to t, and would never end.
    if (cg.empty()) co_return;
    platform::World& world = this->world();
    float t = 0.0f;
    for (;;) {
        for (const Ref<CanvasGroup>& group : cg) {  // one group per frame
            // With three groups and 0.1 s frames the first is blended at t = 0, 0.3, 0.6 and 0.9,
            // so its alpha goes 1, 0.7, 0.28, 0.028.
            if (CanvasGroup* g = group.get()) g->setAlpha(platform::lerp(g->alpha(), 0.0f, t));
            t += world.time().delta();
            co_await platform::nextFrame();
        }
        if (t >= 1.0f) break;
    }
    // The last pass blends its first groups while t is still below 1, which leaves a trace of
    // alpha (more of it at low frame rates); the fade closes on hidden.
    for (const Ref<CanvasGroup>& group : cg)
        if (CanvasGroup* g = group.get()) g->setAlpha(0.0f);
}

}  // namespace Corvane
