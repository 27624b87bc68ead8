/*
 * Takes a turret from its first hit to its removal. InitializeTurretHealth stores the references
 * that the other two methods depend on and prepares the explosion; onDamage then lowers the health
 * and calls KillTurret once it reaches 0 or less. KillTurret needs the back reference to the
 * turret and returns without it.
 */
#include "combatants/TurretHealth.h"

#include "combatants/EffectCopy.h"
#include "combatants/Turret.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "player/DialogueLines.h"

namespace Corvane {

using platform::SceneObject;

void TurretHealth::InitializeTurretHealth(SceneObject& gun, Turret& owner) {
    TurretGun = &gun;
    turret = &owner;
    const platform::ParticleEffect* fx = deathExplosionFX.get();
    if (!fx) return;
    platform::ParticleEffect& copy = stoppedCopyUnder(*fx, &gun);
    copy.object().setParent(&owner.object(), true);
    deathFx = &copy;
}

void TurretHealth::onDamage(int amt, SceneObject* target) {
    if (FloatingHealthBar* bar = healthBar.get()) bar->StartLerp();
    if (Turret* owner = turret.get()) owner->cachedTarget = target;
    // Health can end below 0 but then stays put: a hit of 20 at health 5 leaves -15, and a later
    // hit skips the subtraction and ends at the destroyed check in KillTurret.
    if (Health >= 1) Health -= amt;
    if (Health <= 0) KillTurret();
}

void TurretHealth::KillTurret() {
    Turret* owner = turret.get();
    if (destroyed || !owner) return;
    // Set before the dialogue, the sound and OnTurretDestroy, so a listener that damages this
    // turret again cannot start a second kill.
    destroyed = true;
    if (DialogueLines* lines = DialogueLines::Current.get()) lines->PlayDialogueClip(DialogueType::Kills);
    if (SceneObject* gun = TurretGun.get()) gun->setActive(false);
    if (platform::ParticleEffect* fx = deathFx.get()) fx->play(true);
    if (platform::AudioSource* s = owner->_shooterProperties.source.get()) s->playOneShot(deathSFX, 1.0f);
    owner->OnTurretDestroy.invoke();
    owner->world().service<platform::Stats>().add(Turret::kDestroyedCounter);
    // The root is fetched while the turret component is still there, since its collider is removed
    // after the component has been handed to destroy.
    SceneObject& root = owner->object();
    owner->world().destroy(*owner);
    if (auto* collider = root.getComponent<platform::Collider>()) root.world().destroy(*collider);
}

}  // namespace Corvane
