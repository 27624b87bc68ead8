/*
 * Flies one pooled bullet and returns it for reuse. Initialize arms it for a single flight,
 * onPhysicsStep pushes it, and a trigger contact passes the hit to the firearm's OnHit. Contact
 * and timeout both end in AddBackToQueue, which undoes the arming, so each new flight needs
 * Initialize again.
 */
#include "weapons/WeaponProjectile.h"

#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/CorvaneFPSController.h"
#include "weapons/ProjectilesPooler.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

namespace {
constexpr float kLifetime = 5.0f;          // seconds before an unspent bullet goes back
constexpr float kConfirmRayLength = 1000.0f;

}  // namespace

void WeaponProjectile::onCreate() {
    _rBody = object().getComponent<platform::Rigidbody>();
    _col = object().getComponent<platform::Collider>();
}

void WeaponProjectile::Initialize(float force, BulletHits& hits, WeaponShooter& shooter) {
    bulletHitProperties = platform::MemberRef<BulletHits>(shooter, hits);
    forceAmt = force;
    _shooterWeapon = &shooter;
    if (_rBody) _rBody->setKinematic(false);
    if (_col) _col->setTrigger(true);
    weaponCam = shooter.weaponCam;
    muzzleFlashLoc = shooter.muzzleProperties.muzzleFlashLocation;
    invoke("AddBackToQueue", kLifetime, [this] { AddBackToQueue(); });
}

void WeaponProjectile::onPhysicsStep() {
    // A kinematic body marks a bullet that is not in flight, so it gets no push.
    if (!_rBody || _rBody->isKinematic || !muzzleFlashLoc) return;
    // Added anew in each step: the bullet keeps accelerating, and its path bends if the muzzle
    // turns meanwhile.
    _rBody->addForce(muzzleFlashLoc->forward() * forceAmt);
}

bool WeaponProjectile::belongsToPlayer(const platform::SceneObject& o) const {
    const CorvaneFPSController* player = CorvaneFPSController::Instance.get();
    return player && o.isChildOf(player->object());
}

void WeaponProjectile::onTriggerEnter(platform::Collider& other) {
    // Handed back earlier in this step: the contacts still due are not this flight's.
    if (!object().activeInHierarchy()) return;
    if (belongsToPlayer(other.object())) return;
    if (WeaponShooter* shooter = _shooterWeapon.get(); shooter && muzzleFlashLoc) {
        // The contact supplies only a collider, while OnHit needs a point and a normal, so a ray
        // fetches them. If the ray finds nothing, the bullet still goes back, without a hit.
        const platform::Vec3 from = muzzleFlashLoc->position();
        platform::RaycastHit hit;
        if (world().service<platform::PhysicsWorld>().raycast(from, object().position() - from, hit, kConfirmRayLength))
            shooter->OnHit(hit);
    }
    AddBackToQueue();
}

void WeaponProjectile::AddBackToQueue() {
    object().setLocalRotation(platform::Quat::identity());
    object().setLocalPosition({});
    if (_rBody) _rBody->setKinematic(true);
    // A leftover call would cut the next flight short: back after 1 s and fired again at 2 s, the
    // bullet would be recalled at 5 s, only 3 s into its new flight.
    cancelInvoke("AddBackToQueue");
    if (ProjectilesPooler* pool = ProjectilesPooler::Instance.get()) pool->AddBackToQueue(object(), "Bullet");
}

}  // namespace Corvane
