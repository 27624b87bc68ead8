#pragma once
// DrawGizmos: the brain's debug drawing options. DrawAIGizmos draws the agent's path and a line
// to its end into the runtime's debug lines (what a viewer shows); it never changes play.
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {
class NavAgent;
class World;
}  // namespace platform

namespace Morvid {

struct DrawGizmos {
    bool drawPathToCurrentTarget = true;
    platform::Color pathGizmoColor{0, 1, 1, 1};  // cyan
    bool drawLineToCurrentTarget = true;
    platform::Color lineGizmoColor = platform::Color::green();

    void DrawAIGizmos(platform::World& world, const platform::NavAgent* agent) const;

    PLATFORM_TYPE(DrawGizmos) {
        FIELD(drawPathToCurrentTarget);
        FIELD(pathGizmoColor);
        FIELD(drawLineToCurrentTarget);
        FIELD(lineGizmoColor);
    }
};

}  // namespace Morvid
