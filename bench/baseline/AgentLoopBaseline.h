#pragma once
// The zombies' per-step work written against the bare libraries: a DetourCrowd (CrowdBaseline),
// a Bullet world with one kinematic capsule and one 10 m trigger sphere per agent (filtered as
// the game's layer matrix filters them: sensors meet only the player, bodies meet each other
// and the player), and one ray per agent per step against the static geometry. bench_agents
// measures the zombie brains through the runtime against it, on the same geometry.
#include <memory>
#include <vector>

#include "baseline/CrowdBaseline.h"
#include "platform/Math.h"
#include "platform/StaticGeometry.h"

namespace benchsupport {

class AgentLoopBaseline {
public:
    // `world` must be baked from `geometry` and outlive this object.
    AgentLoopBaseline(const NavigationWorld& world, const platform::StaticGeometry& geometry, int maxAgents);
    ~AgentLoopBaseline();
    AgentLoopBaseline(const AgentLoopBaseline&) = delete;
    AgentLoopBaseline& operator=(const AgentLoopBaseline&) = delete;

    int addAgent(Vec3 position);
    void setTarget(Vec3 target);  // every agent's destination and the rays' end
    // One 20 ms step: crowd, bodies and sensors to the agents' positions, a physics step, the
    // rays. Returns the number of rays that hit.
    int step(float delta);
    int touchingPairs() const { return touching_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int touching_ = 0;
};

}  // namespace benchsupport
