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
    object().setLayer(kArrivalLayer);
    makeArrivalTriggers(object());
    if (auto* first = object().getComponent<platform::Collider>()) first->destroy();
}

}  // namespace Morvid
