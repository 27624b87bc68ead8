/*
 * Flies a homing projectile from launch to explosion. InitializeProjectile stores the launch
 * settings and starts a routine that prepares the collider and body and then waits out the fuse,
 * while onFrame steers and pushes. A trigger contact or the end of the fuse leads to Explode,
 * which plays the effects and puts the object away. The object's active state is the guard shared
 * by both paths: once inactive, it neither explodes nor deals damage.
 */
#include "combatants/TurretProjectile.h"

#include "combatants/EffectCopy.h"
#include "combatants/ShooterAIStateManager.h"
#include "platform/Math.h"
#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/audio/Audio.h"
#include "player/CorvaneFPSController.h"
#include "weapons/ProjectilesPooler.h"
#include "zombies/MorvidZombieStateManager.h"

namespace Corvane {

using platform::SceneObject;
using platform::Vec3;

void TurretProjectile::onCreate() { world().service<platform::Stats>().declare(kExplodedCounter); }

// Force, turn limit and damage are overwritten on each call, but an empty effect, sound or target
// leaves the present member as it is.
void TurretProjectile::InitializeProjectile(float forwardForce, float rotateAmt,
                                            const platform::ParticleEffect* _explodeFX,
                                            platform::AudioClipRef _explodeSFX, int damageToGive, SceneObject* target) {
    startRoutine(InitializeReferences());
    force = forwardForce;
    rotateAmount = rotateAmt;
    if (_explodeFX) {
        explodefx = &stoppedCopyUnder(*_explodeFX, &object());
    }
    if (_explodeSFX) explosionSFX = std::move(_explodeSFX);
    Damage = damageToGive;
    if (target) Target = target;
}

platform::Routine TurretProjectile::InitializeReferences() {
    _col = object().getComponent<platform::Collider>();
    if (platform::Collider* c = _col.get()) c->setTrigger(true);
    _rbody = object().getComponent<platform::Rigidbody>();
    // If a contact has already put the projectile away when the wait ends, Explode returns at its
    // active check.
    co_await platform::waitSeconds(kFuseSeconds);
    Explode();
}

void TurretProjectile::onFrame() {
    if (SceneObject* t = Target.get()) {
        const platform::Quat look = platform::Quat::lookRotation(t->position() - object().position(), Vec3::up());
        object().setRotation(platform::rotateTowards(object().rotation(), look, rotateAmount));
    }
    // The push comes after the turn, so it follows the new heading; without a target the
    // projectile keeps pushing along its present forward.
    if (platform::Rigidbody* body = _rbody.get()) body->addForce(object().forward() * force);
}

void TurretProjectile::onTriggerEnter(platform::Collider& other) {
    if (!object().activeInHierarchy()) return;
    SceneObject& hit = other.object();
    // Exploding first makes the projectile inactive, so a further contact set off by the damage
    // below stops at the check above. An object with none of the three tags still triggers the
    // explosion but takes no damage.
    Explode();
    if (hit.compareTag("Player")) {
        if (auto* player = hit.getComponent<CorvaneFPSController>()) player->Health.OnDamage(Damage);
    } else if (hit.compareTag("MorvidZombie")) {
        if (auto* zombie = hit.getComponent<Morvid::MorvidZombieStateManager>())
            zombie->ZombieHealthStats.onDamage(Damage);
    } else if (hit.compareTag("ShooterAI")) {
        if (auto* combatant = hit.getComponent<ShooterAIStateManager>()) combatant->Health.onDamage(Damage);
    }
}

void TurretProjectile::Explode() {
    // Back in the pool already (the pool deactivates what it takes back).
    if (!object().activeInHierarchy()) return;
    ++explosions_;
    if (platform::ParticleEffect* fx = explodefx.get()) {
        // Detached because the projectile is deactivated below, and an effect still under it would
        // go inactive too. Once loose it has no parent to end it, hence the timed destroy.
        fx->object().setParent(nullptr, true);
        fx->play(true);
        world().destroy(fx->object(), kEffectSeconds);
    }
    if (explosionSFX) world().service<platform::Audio>().playClipAtPoint(explosionSFX, object().position());
    world().service<platform::Stats>().add(kExplodedCounter);
    if (ProjectilesPooler* pool = ProjectilesPooler::Instance.get())
        pool->AddBackToQueue(object(), kPoolName);
    else
        object().setActive(false);  // no pool to take it back: it still must not explode again
}

}  // namespace Corvane
