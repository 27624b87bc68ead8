#pragma once
// WaypointsPath: a zombie patrol route. At creation every object of the path's hierarchy becomes
// an arrival trigger (tag "Destination", a sphere trigger, layer 11), except the root, whose
// first collider is removed again.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Morvid {

inline constexpr int kArrivalLayer = 11;
inline constexpr const char* kDestinationTag = "Destination";

class WaypointsPath : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> waypoints;  // in walking order

    void onCreate() override;

    PLATFORM_TYPE(WaypointsPath) { FIELD(waypoints); }
};

}  // namespace Morvid
