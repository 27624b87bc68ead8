#pragma once
// DropItems: loot on a zombie or a destructible prop. Drop(delay) throws a copy of every item
// template around the owner: each starts one unit above the owner, spread sideways by a point
// in the unit sphere times dropRange, at scale zero; after `delay` seconds the items grow
// together toward full size over a quarter of a second, and stay at the last eased scale (just
// below 1), not snapped to 1.
//
// It lives with the zombies because the zombie's death drops loot; the world's props build on
// the zombies and use the same component. The loot routine is hosted here and ends with the
// owner's object; the items it made stay in the level.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Corvane {

class DropItems : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> _DropItems;  // item templates
    float dropRange = 3.0f;                                        // metres

    // Nothing without templates; otherwise the loot routine with `delay`.
    void Drop(float delay);
    platform::Routine SpawnItems(float delay);

    PLATFORM_TYPE(DropItems) {
        FIELD(_DropItems);
        FIELD(dropRange);
    }
};

}  // namespace Corvane
