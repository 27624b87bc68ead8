#pragma once
// A designer-placed jump, vault or drop between two points of the navigation mesh.
//
// Links are collected when the navigation mesh is baked (NavigationWorld::bake): only links whose
// object is active at that moment and whose two transforms are set take part; later changes of
// the transforms do not move a baked link. `activated` can be switched at run time: a
// deactivated link is skipped by new paths (agents already on it finish their crossing).
// The animation names for each crossing direction live on a game component of the same object.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace platform {

class NavigationWorld;
namespace nav {
struct Access;
}

class OffMeshLink : public Component {
public:
    Ref<SceneObject> startTransform;
    Ref<SceneObject> endTransform;
    bool biDirectional = true;
    bool activated = true;

    // Switches the link for new paths (takes effect at once on a baked mesh).
    void setActivated(bool on);

    PLATFORM_TYPE(OffMeshLink) {
        FIELD(startTransform);
        FIELD(endTransform);
        FIELD(biDirectional);
        FIELD(activated);
    }

private:
    friend struct nav::Access;
    unsigned int bakedPoly_ = 0;  // the baked connection's polygon (0 when not baked)
};

}  // namespace platform
