/*
 * Looks for targets around a zombie at intervals and reports them to its brain. SightSearch calls
 * SearchVisibleTarget, which filters the colliders within Range by field of view and then by a ray
 * from lineOfSightBlocked: a clear target is offered to CanChaseThisTarget, a blocked one goes to
 * SetLastPlayerPositionVector. The brain pointer must be set before a search or
 * CreateSensorTrigger runs.
 */
#include "zombies/ZombieSightBehaviour.h"

#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "zombies/MorvidZombieStateManager.h"

namespace Morvid {

int detectionPriority(const std::vector<TargetsToDetect>& table, std::string_view tag) {
    int priority = 0;
    for (const TargetsToDetect& t : table)
        if (t.targetTag == tag) priority = t.targetDetectionPriority;
    return priority;
}

void ZombieSightBehaviour::CreateSensorTrigger() {
    platform::SceneObject& sensor = _stateManager->world().createObject(kSensorTriggerName, &_stateManager->object());
    auto& sphere = sensor.addComponent<platform::SphereCollider>();
    // The radius is taken from Range once, here; a later change of Range reaches the overlap
    // search but does not by itself resize this sphere.
    sphere.setRadius(Range);
    sphere.setTrigger(true);
    sensor.setLocalPosition({});
    sensor.setLocalRotation({});
    sensor.setLayer(kSensorTriggerLayer);
}

platform::Routine ZombieSightBehaviour::SightSearch() {
    for (;;) {
        // Waiting comes before searching, so the first search happens one interval after the
        // start.
        co_await platform::waitSeconds(SearchIterationTime);
        SearchVisibleTarget();
    }
}

bool ZombieSightBehaviour::lineOfSightBlocked(platform::Vec3 from, platform::Vec3 dir, float length) const {
    const platform::World& world = _stateManager->world();
    const auto& physics = world.service<platform::PhysicsWorld>();
    const platform::LayerMask moving = world.layers().mask({"Player", "Zombie", "ShooterAI", "Projectile"});
    platform::RaycastHit hit;
    if ((obstacleMask & moving) == 0) return physics.raycastStatic(from, dir, hit, length, obstacleMask);
    return physics.raycast(from, dir, hit, length, obstacleMask);
}

void ZombieSightBehaviour::SearchVisibleTarget() {
    MorvidZombieStateManager& brain = *_stateManager;
    if (brain.currentZombieState == ZombieStates::Die) return;
    auto* physics = brain.world().findService<platform::PhysicsWorld>();
    if (!physics) return;
    const platform::SceneObject& self = brain.object();
    const platform::Vec3 origin = self.position();
    // Handles: an offered target can change the scene (a chase, a marker), so colliders found
    // by the overlap are re-checked before each use.
    std::vector<platform::Ref<platform::Collider>> found;
    for (platform::Collider* c : physics->overlapSphere(origin, Range, targetMask)) found.emplace_back(c);
    for (const auto& ref : found) {
        platform::Collider* c = ref.get();
        if (!c || brain.currentZombieState == ZombieStates::Die) continue;
        platform::SceneObject& t = c->object();
        const platform::Vec3 toTarget = t.position() - origin;
        const platform::Vec3 dir = toTarget.normalized();
        // With Angle 90 a target at 44 degrees passes and one at 45 does not; with Angle 0 none
        // passes.
        if (!inFieldOfView(platform::angle(self.forward(), dir), Angle)) continue;
        // The ray is as long as the distance between the two positions, so an obstacle behind the
        // target does not hide it.
        if (!lineOfSightBlocked(origin + platform::Vec3::up() * kSightRayHeight, dir, toTarget.length()))
            brain.chaseBehaviour.CanChaseThisTarget(&t);
        else
            brain.SetLastPlayerPositionVector(&t);
    }
}

}  // namespace Morvid
