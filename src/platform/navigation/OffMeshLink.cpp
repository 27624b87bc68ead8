/*
 * Sets a link's on/off flag and, where a navigation world exists, tells it at once.
 */
#include "platform/navigation/OffMeshLink.h"

#include "platform/Runtime.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

void OffMeshLink::setActivated(bool on) {
    activated = on;
    if (auto* w = runtime().findService<NavigationWorld>()) w->linkActivationChanged(*this);
}

}  // namespace platform
