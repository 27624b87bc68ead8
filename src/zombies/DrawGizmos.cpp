#include "zombies/DrawGizmos.h"

#include "platform/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/DebugLines.h"

namespace Morvid {

void DrawGizmos::DrawAIGizmos(platform::World& world, const platform::NavAgent* agent) const {
    // Debug lines are a development aid: without the service (a headless build) nothing is drawn.
    auto* lines = world.findService<platform::DebugLines>();
    if (!lines || !agent || !agent->hasPath() || (!drawPathToCurrentTarget && !drawLineToCurrentTarget)) return;
    const std::vector<platform::Vec3> corners = agent->corners();
    if (corners.empty()) return;
    if (drawPathToCurrentTarget)
        for (std::size_t i = 1; i < corners.size(); ++i) lines->drawLine(corners[i - 1], corners[i], pathGizmoColor);
    if (drawLineToCurrentTarget) lines->drawLine(agent->object().position(), corners.back(), lineGizmoColor);
}

}  // namespace Morvid
