#pragma once
// The navigation service (Recast/Detour/DetourCrowd): bakes one navigation mesh from the level's
// static geometry, answers path queries and simulates every navigation agent in one crowd.
//
// Frame placement: agents are simulated once per frame in Service::afterFrameSteps, after every
// component's frame step and before timed routines and animation. So destinations, speeds and
// stops written during the frame's physics steps and frame steps take effect in the same frame;
// the root-motion hand-over (animation, later in the frame) sets the speed used next frame; and
// a routine that moves an agent's object sees the agent's position of this frame.
//
// Baking: bake() builds a single-tile mesh over the geometry's bounds from the triangles whose
// layer is in NavMeshSettings::layers, with every active OffMeshLink as an off-mesh connection.
// A failed bake logs one line starting "Navigation mesh bake failed" and returns false; agents
// then stay off the mesh (isOnNavMesh() false, setDestination() false). Baking again replaces
// the mesh and re-places every agent.
//
// Avoidance quality (a setting): None turns local avoidance off (agents still keep apart by
// collision resolution); Low, Medium and High are DetourCrowd's adaptive velocity sampling with
// increasing sample counts. Medium is the default; see bench_agents for the cost.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Service.h"

namespace platform {

class Runtime;
class NavAgent;
class OffMeshLink;
struct StaticGeometry;
namespace nav {
struct Access;
}

enum class AvoidanceQuality : std::uint8_t { None = 0, Low = 1, Medium = 2, High = 3 };
enum class NavPathStatus : std::uint8_t {
    Complete = 0,  // the path ends at the requested destination
    Partial = 1,   // the destination cannot be reached; the path ends as close as it gets
    Invalid = 2,   // no path: the destination or the agent is not on the mesh
};

}  // namespace platform

PLATFORM_ENUM_NAMES(platform::AvoidanceQuality, {"None", 0}, {"Low", 1}, {"Medium", 2}, {"High", 3});
PLATFORM_ENUM_NAMES(platform::NavPathStatus, {"Complete", 0}, {"Partial", 1}, {"Invalid", 2});

namespace platform {

struct NavMeshSettings {
    float agentRadius = 0.5f;            // metres; the mesh keeps this far from walls
    float agentHeight = 2.0f;            // metres of clearance needed above walkable ground
    float agentClimb = 0.4f;             // metres: highest step an agent walks up
    float agentSlope = 45.0f;            // degrees: steepest walkable slope
    float cellSize = 0.2f;               // metres: horizontal voxel size (detail versus bake time)
    float cellHeight = 0.1f;             // metres: vertical voxel size
    float minRegionArea = 2.0f;          // square metres: smaller islands are dropped
    LayerMaskField layers = kAllLayers;  // triangle layers that take part in the bake
    AvoidanceQuality avoidanceQuality = AvoidanceQuality::Medium;
    int maxAgents = 1024;  // crowd capacity; agents beyond it stay off the mesh with a log line

    PLATFORM_TYPE(NavMeshSettings) {
        FIELD(agentRadius);
        FIELD(agentHeight);
        FIELD(agentClimb);
        FIELD(agentSlope);
        FIELD(cellSize);
        FIELD(cellHeight);
        FIELD(minRegionArea);
        FIELD(layers);
        FIELD(avoidanceQuality);
        FIELD(maxAgents);
    }
};

class NavigationWorld : public Service {
public:
    explicit NavigationWorld(Runtime& runtime);
    ~NavigationWorld() override;

    // Builds the mesh (see the header note). Call after every level object exists.
    bool bake(const StaticGeometry& geometry, const NavMeshSettings& settings);
    // Drops the mesh (a level without navigation); agents stay registered, off the mesh.
    void clear();
    bool baked() const;
    const NavMeshSettings& settings() const;
    int polygonCount() const;
    int offMeshLinkCount() const;

    // Nearest point of the mesh within maxDistance of `point` (horizontal and vertical box).
    bool samplePosition(Vec3 point, float maxDistance, Vec3& out) const;
    // A straight path (corners, from `from` to the reachable end) computed now.
    NavPathStatus calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    // Read-only views for tools that draw the mesh (no effect on agents or paths): the outline
    // of every walkable polygon of the baked mesh, and the ends of every baked off-mesh link.
    // Both are empty without a baked mesh.
    std::vector<std::vector<Vec3>> polygonOutlines() const;
    struct LinkEnds {
        Vec3 a, b;
        bool biDirectional = true;
    };
    std::vector<LinkEnds> offMeshLinkEnds() const;

private:
    friend class NavAgent;
    friend class OffMeshLink;
    friend struct nav::Access;

    // Phase 4b: steps the crowd and writes agents' positions to their objects.
    void afterFrameSteps(float delta) override;
    // Agents register while active and enabled; a link reports a switch of `activated`.
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    void linkActivationChanged(OffMeshLink& link);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
