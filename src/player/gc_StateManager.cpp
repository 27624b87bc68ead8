/*
 * Sizes a trigger sphere around the player by how audible the player is. onCreate finds the player
 * and builds the sensor once. Each physics step then gathers player, weapon and inventory state
 * into AwarenessInputs, lets awarenessRadius choose, and applies the result through
 * SetTriggerRadius.
 */
#include "player/gc_StateManager.h"

#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "player/InventoryState.h"
#include "player/WeaponInHands.h"

namespace Corvane {

float awarenessRadius(const AwarenessInputs& in) {
    // Running while firing skips this rule and must pass the next one, so with currentAmmo at 0
    // the result is 0, not the running radius.
    if (in.playerState == PlayerStates::Running && in.weaponState != WeaponState::Firing) return in.radiusWhileRunning;
    // An open inventory, a reload or an equip mutes firing only; the running rule above ignores
    // them.
    if (!in.reloading && !in.equipping && in.currentAmmo != 0 && in.weaponState == WeaponState::Firing &&
        !in.inventoryOpen)
        return in.radiusWhileShooting;
    return 0.0f;
}

void gc_StateManager::onCreate() {
    // Has to precede AddTriggerToPlayer, which parents the sensor to this object.
    Player = world().findWithTag("Player");
    Instance.set(*this);
    AddTriggerToPlayer();
}

void gc_StateManager::onDestroy() { Instance.clear(*this); }

void gc_StateManager::AddTriggerToPlayer() {
    if (!Player) {
        world().log().error("gc_StateManager: no object tagged \"Player\"; the awareness sensor is not created");
        return;
    }
    platform::SceneObject& sensor = world().createObject(kAwarenessSensorName, Player.get());
    sensor.setLocalPosition({});
    sensor.setLocalRotation({});
    auto& sphere = sensor.addComponent<platform::SphereCollider>();
    // Starts at zero, so nothing is heard before the first physics step sets a radius.
    sphere.setRadius(0.0f);
    sphere.setTrigger(true);
    sensor.setLayer(kAwarenessSensorLayer);
    sensor.setTag(kAwarenessTag);
    sensorCollider = &sensor;
    sensorSphere_ = &sphere;
}

platform::SphereCollider* gc_StateManager::sensorSphere() const {
    return sensorCollider ? sensorSphere_.get() : nullptr;
}

void gc_StateManager::SetTriggerRadius(float radius) {
    // Recorded even when no sphere exists, so this field alone does not prove that a sensor is
    // present.
    sensorRadius = radius;
    // An unchanged radius is not written again: it would make physics rebuild the shape.
    if (auto* sphere = sensorSphere(); sphere && sphere->radius != radius) sphere->setRadius(radius);
}

void gc_StateManager::onPhysicsStep() {
    SetTriggerRadius(0.0f);
    AwarenessInputs in;
    in.playerState = currentPlayerState;
    in.weaponState = currentWeaponState;
    in.radiusWhileRunning = radiusWhileRunning;
    in.radiusWhileShooting = radiusWhileShooting;
    if (WeaponInHands* weapons = WeaponInHands::Current.get()) {
        in.reloading = weapons->reloading();
        in.equipping = weapons->equipping();
        in.currentAmmo = weapons->magazine();
    }
    in.inventoryOpen = InventoryState::open();
    // Without an ammunition manager no loaded weapon can be heard (currentAmmo stays 0).
    SetTriggerRadius(awarenessRadius(in));
}

}  // namespace Corvane
