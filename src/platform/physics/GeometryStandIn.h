#pragma once
// GeometryStandIn: the collider that stands for one piece of level geometry (a box or a mesh of
// the level's "geometry" list) on its stand-in scene object, so that game code can treat a wall
// like any other hit object: its name, tag and layer are the piece's.
//
// The piece itself stays level geometry inside the physics service (static, never moving);
// this component only names it. Rays that hit the piece report this collider and its object (as
// `object` and `bodyObject`); sphere overlaps list it after every ordinary collider; the
// triggers of simulated bodies touch it and receive it as `other`, and solid bodies receive it in
// their collision enter. It is not itself in the physics world: disabling it, deactivating its
// object or moving the object changes nothing about the piece, and once it is destroyed the piece
// is reported as plain level geometry again (no collider, no object).
#include "platform/Reflection.h"
#include "platform/physics/Colliders.h"

namespace platform {

class GeometryStandIn : public Collider {
public:
    // The piece's index in the level's geometry list.
    int piece = -1;

    void onEnable() override {}
    void onDisable() override {}
    void onDestroy() override {}

    PLATFORM_TYPE(GeometryStandIn) {
        BASE(Collider);
        FIELD(piece, kRuntime);
    }
};

}  // namespace platform
