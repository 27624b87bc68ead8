#include "player/PlayerHealth.h"

#include <string>

#include "platform/CheckRules.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "player/PowerupsState.h"

namespace Corvane {

using platform::AudioClipRef;
using platform::AudioSource;
using platform::CanvasGroup;
using platform::Ref;
using platform::Routine;

void PlayerHealth::describe(platform::TypeBuilder<PlayerHealth>& t) {
    FIELD(Health);
    FIELD(fallDamageTimer);
    FIELD(fallDamagePerSecond);
    FIELD(ShakeDuration);
    FIELD(ShakeAmount);
    FIELD(DamageVignetteDuration);
    FIELD(DamageVignette, platform::kRuntime);
    FIELD(HitSounds, platform::kRequired);  // a clip is picked at every hit and death
    FIELD(DeathSounds, platform::kRequired);
    FIELD(source, platform::kRuntime);
    FIELD(deathCorvane);
    FIELD(currentHealth);
    FIELD(isDead, platform::kRuntime);
    CHECK_RULES(checkLevelData);
}

void PlayerHealth::checkLevelData(platform::CheckReport& report) const {
    platform::checkPositive(report, "Health", static_cast<float>(Health));
}

int FallDamage(float seconds, float fromSeconds, float perSecond) {
    if (fromSeconds > seconds) return 0;
    return static_cast<int>(perSecond * seconds);  // truncation toward zero
}

void PlayerHealth::Initialize(CorvaneFPSController& controller) {
    _controller = &controller;
    if (currentHealth == 0) currentHealth = Health;
    isDead = false;
    platform::World& world = controller.world();
    DamageVignette = nullptr;
    if (platform::SceneObject* vignette = world.find("DamageVignett"))
        DamageVignette = vignette->getComponent<CanvasGroup>();
    if (!DamageVignette) world.log().warning("PlayerHealth: no canvas group named \"DamageVignett\"");
    source = &controller.object().addComponent<AudioSource>();
    if (auto* stats = world.findService<platform::Stats>()) {
        stats->declare(PlayerHealth::kDamageTakenCounter);
        stats->declare(PlayerHealth::kDeathsCounter);
    }
}

bool PlayerHealth::invincible() {
    return PowerupsState::playerInvincible();
}

void PlayerHealth::OnDamage(int amount) {
    CorvaneFPSController* controller = _controller.get();
    platform::Stats* stats = controller ? controller->world().findService<platform::Stats>() : nullptr;
    if (!invincible()) {
        currentHealth -= amount;
        if (stats) stats->add(PlayerHealth::kDamageTakenCounter, amount);
    }
    // One death per life: later hits (a blast may have called Die directly) still lower health
    // and count, but react with nothing, neither a hit effect nor a second death.
    if (isDead || (controller && controller->deathSequenceStarted())) return;
    if (currentHealth > 0) {
        if (controller) controller->TakeDamageEffect();
        return;
    }
    isDead = true;
    if (controller) controller->Die();  // counts the death, once per life
}

void PlayerHealth::CalculateFallDamage(float _timer) {
    if (fallDamageTimer > _timer) return;
    const int damage = FallDamage(_timer, fallDamageTimer, fallDamagePerSecond);
    if (CorvaneFPSController* controller = _controller.get())
        controller->world().log().info("Fall Damage : " + std::to_string(damage));
    OnDamage(damage);
}

Routine PlayerHealth::ShowDamageVignette() {
    Ref<CanvasGroup> vignette = DamageVignette;
    if (!vignette) co_return;
    platform::World& world = vignette->world();
    const float third = DamageVignetteDuration / 3.0f;
    // Each step blends from the present opacity, so the flash is fast at first and eases out.
    const float targets[] = {1.1f, 0.0f};  // up, then back down
    for (const float target : targets) {
        float elapsed = 0.0f;
        while (elapsed < third) {
            if (!vignette) co_return;
            vignette->setAlpha(platform::lerp(vignette->alpha(), target, elapsed / third));
            elapsed += world.time().delta();
            co_await platform::nextFrame();
        }
    }
}

void PlayerHealth::PlaySound(const std::vector<AudioClipRef>& ac) {
    AudioSource* s = source.get();
    if (!s) return;
    platform::Random& random = s->world().random();
    s->pitch = random.range(1.0f, 1.2f);
    if (s->isPlaying()) return;  // sounds never overlap on this source
    // An empty list plays nothing; the caller's flow goes on.
    if (const AudioClipRef clip = platform::pickRandomClip(random, ac)) s->playOneShot(clip, 1.0f);
}

}  // namespace Corvane
