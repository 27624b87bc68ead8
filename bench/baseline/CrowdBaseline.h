#pragma once
// A bare DetourCrowd on a baked navigation world's mesh, with the same agent parameters the
// NavAgent layer uses: the yardstick bench_agents measures that layer against.
#include <memory>

#include "platform/Math.h"
#include "platform/navigation/NavigationWorld.h"

namespace benchsupport {

using platform::NavigationWorld;
using platform::Vec3;

class CrowdBaseline {
public:
    // The world must be baked and outlive this object.
    CrowdBaseline(const NavigationWorld& world, int maxAgents);
    ~CrowdBaseline();
    CrowdBaseline(const CrowdBaseline&) = delete;
    CrowdBaseline& operator=(const CrowdBaseline&) = delete;

    // An agent with NavAgent's default radius, height, speed and acceleration; -1 on failure.
    int addAgent(Vec3 position);
    bool setTarget(int agent, Vec3 target);
    void update(float delta);
    Vec3 position(int agent) const;
    int activeAgents() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace benchsupport
