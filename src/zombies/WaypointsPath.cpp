#include "zombies/WaypointsPath.h"

#include "platform/physics/Colliders.h"

namespace Morvid {

namespace {
void makeArrivalTriggers(platform::SceneObject& o) {
    o.setTag(kDestinationTag);
    o.addComponent<platform::SphereCollider>().setTrigger(true);
    o.setLayer(kArrivalLayer);
    for (platform::SceneObject* child : o.children()) makeArrivalTriggers(*child);
}
}  // namespace

void WaypointsPath::onCreate() {
    platform::SceneObject& root = object();
    root.setLayer(kArrivalLayer);
    // The root's first collider goes: its own one if it had one (the new trigger then stays),
    // else the trigger it would get, which is then never added.
    platform::Collider* own = root.getComponent<platform::Collider>();
    if (own) own->destroy();
    root.setTag(kDestinationTag);
    if (own) root.addComponent<platform::SphereCollider>().setTrigger(true);
    for (platform::SceneObject* child : root.children()) makeArrivalTriggers(*child);
}

}  // namespace Morvid
