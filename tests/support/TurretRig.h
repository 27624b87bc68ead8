#pragma once
// Turrets and what they shoot at, for the turret, rocket, bar and prop tests and the benchmark.
// A TurretRig is a GameScene (floor, HUD, managers, optionally the player) ticked at the physics
// step (0.02 s: one tick, one step) plus builders:
// - addTurret: a "Turret" root with a box collider on layer 3 and a "Gun" child 1 m up facing
//   +z, a bullet muzzle flash, a fire sound, a death explosion and sound; the setup callback
//   edits the designer fields before the turret's creation.
// - rocketMode: launch points for a turret's setup.
// - addCombatant / addZombie: a tagged body (box collider, layer 0) with its brain.
// - effectTemplate: a stopped particle effect template under the level templates.
// - addRocketPool: a ProjectilesPooler with a "Rocket" pool (sphere trigger, weightless body,
//   TurretProjectile on the "Projectile" layer), filled at the next tick.
#include <functional>
#include <string>
#include <vector>

#include "combatants/ShooterAIStateManager.h"
#include "combatants/Turret.h"
#include "combatants/TurretProjectile.h"
#include "platform/Runtime.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/physics/Colliders.h"
#include "support/GameScene.h"
#include "support/StandardRuntime.h"
#include "weapons/ProjectilesPooler.h"
#include "zombies/MorvidZombieStateManager.h"

namespace testsupport {

inline constexpr double kStep = 0.02;
inline constexpr int kTurretLayer = 3;

class TurretRig : public GameScene {
public:
    explicit TurretRig(bool withPlayer = false) : GameScene(playerOption(withPlayer)) {}

    void steps(int n) { frames(n, kStep); }

    platform::ParticleEffect& effectTemplate(const std::string& name) {
        platform::SceneObject& o = rt.createObject(name, &rt.levelTemplates());
        auto& fx = o.addComponent<platform::ParticleEffect>();
        fx.playOnAwake = false;
        fx.duration = 0.1f;
        fx.startLifetime = 0.5f;
        return fx;
    }

    Corvane::Turret& addTurret(platform::Vec3 at, const std::function<void(Corvane::Turret&)>& setup = {}) {
        using namespace platform;
        auto& flash = effectTemplate("Muzzle Flash");
        auto& boom = effectTemplate("Turret Explosion");
        rt.beginBatch();
        SceneObject& root = rt.createObject("Turret");
        root.setPosition(at);
        root.setLayer(kTurretLayer);
        root.addComponent<BoxCollider>().size = {1, 1, 1};
        SceneObject& gun = rt.createObject("Gun", &root);
        gun.setLocalPosition({0, 1, 0});
        SceneObject& muzzle = rt.createObject("Muzzle", &gun);
        muzzle.setLocalPosition({0, 0, 0.5f});
        auto& t = root.addComponent<Corvane::Turret>();
        t.TurretGun = &gun;
        t._turretAI.Angle = 60.0f;
        auto& p = t._shooterProperties;
        p.hitMask = kAllLayers;
        p.MuzzleFlashLocation = &muzzle;
        p._MuzzleFlash = &flash;
        p.fireSound = {makeClip("Turret Shot")};
        t._turretHealth.deathExplosionFX = &boom;
        t._turretHealth.deathSFX = makeClip("Turret Death", 1.0f);
        if (setup) setup(t);
        rt.endBatch();
        return t;
    }

    Corvane::ProjectilesPooler& addRocketPool(int size, const std::string& name = "Rocket") {
        using namespace platform;
        SceneObject& rocket = rt.createObject("Rocket", &rt.levelTemplates());
        rocket.setLayer(rt.layers().number("Projectile"));
        rocket.addComponent<SphereCollider>().radius = 0.2f;
        auto& body = rocket.addComponent<Rigidbody>();
        body.useGravity = false;
        body.drag = 2.0f;
        rocket.addComponent<Corvane::TurretProjectile>();
        rt.beginBatch();
        auto& pooler = rt.createObject("Projectiles").addComponent<Corvane::ProjectilesPooler>();
        Corvane::Pool pool;
        pool.ProjectileName = name;
        pool.ProjectilePrefab = &rocket;
        pool.PoolSize = size;
        pooler.projectilePool.push_back(pool);
        rt.endBatch();
        steps(1);
        return pooler;
    }

    // In a turret's setup: rocket mode with `points` launch points ("Launch 0", ...) under the
    // gun, 0.6 m apart and 1 m ahead of it.
    std::vector<platform::SceneObject*> rocketMode(Corvane::Turret& t, int points) {
        t.ShootingType = Corvane::ShootingType::Projectile;
        std::vector<platform::SceneObject*> made;
        for (int i = 0; i < points; ++i) {
            platform::SceneObject& p = rt.createObject("Launch " + std::to_string(i), t.TurretGun.get());
            p.setLocalPosition({-0.6f + 0.6f * static_cast<float>(i), 0, 1.0f});
            t._shooterProperties.ProjectilePoint.emplace_back(&p);
            made.push_back(&p);
        }
        return made;
    }

    template <class Brain>
    Brain& addBody(const std::string& name, const char* tag, platform::Vec3 at) {
        rt.beginBatch();
        platform::SceneObject& o = rt.createObject(name);
        o.setTag(tag);
        o.setPosition(at);
        o.addComponent<platform::BoxCollider>().size = {1, 2, 1};
        Brain& brain = o.addComponent<Brain>();
        rt.endBatch();
        return brain;
    }
    Corvane::ShooterAIStateManager& addCombatant(platform::Vec3 at) {
        return addBody<Corvane::ShooterAIStateManager>("Combatant", "ShooterAI", at);
    }
    Morvid::MorvidZombieStateManager& addZombie(platform::Vec3 at) {
        return addBody<Morvid::MorvidZombieStateManager>("Zombie", "MorvidZombie", at);
    }

private:
    static GameSceneOptions playerOption(bool withPlayer) {
        GameSceneOptions o;
        o.player = withPlayer;
        return o;
    }
};

}  // namespace testsupport
