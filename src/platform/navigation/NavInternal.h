#pragma once
// Navigation internals shared by the navigation sources (never included outside this folder but
// by the bare-crowd baseline in bench/baseline, which measures the agents against the same set-up).
#include <cmath>
#include <memory>
#include <vector>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/OffMeshLink.h"

namespace platform {

class Runtime;

namespace nav {

// Polygon flags of our meshes.
enum PolyFlags : unsigned short { kWalk = 1, kLink = 2, kDisabled = 4 };
// The flags of an off-mesh link's polygon: a deactivated link is excluded by the crowd's filter.
inline unsigned short linkFlags(bool activated) {
    return static_cast<unsigned short>(activated ? kLink : (kLink | kDisabled));
}

inline const float* v3(const Vec3& v) { return &v.x; }
inline Vec3 toVec(const float* f) { return {f[0], f[1], f[2]}; }
inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// The agent's point on the mesh as its object stands now (the object is baseOffset above it).
inline Vec3 meshPointOf(const NavAgent& a) { return a.object().position() - Vec3::up() * a.baseOffset; }

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

struct BakedLink {
    Ref<OffMeshLink> link;
    Vec3 a, b;  // the connection's ends as baked
    bool biDirectional = true;
    dtPolyRef poly = 0;
};

// Output of a bake: the mesh and its off-mesh links.
struct BakeResult {
    MeshPtr mesh;
    std::vector<BakedLink> links;
    int polygons = 0;
};
// Builds a single-tile navigation mesh. On failure returns false with a reason in `error`.
bool bakeMesh(const StaticGeometry& geometry, const NavMeshSettings& settings, std::vector<BakedLink> links,
              BakeResult& out, std::string& error);

// Sets a crowd up on `mesh` for agents of the mesh's size: the obstacle-avoidance parameter sets
// for Low, Medium and High (crowd slots 0..2) and the query filter of our polygon flags. False
// when DetourCrowd refuses the capacity or the mesh.
bool initCrowd(dtCrowd& crowd, int capacity, const NavMeshSettings& settings, dtNavMesh* mesh);
// The crowd parameters of an agent: braking sets the top speed to 0; avoidance is off while
// braking and on the final approach (velocity sampling treats the mesh border at the path's end
// as an obstacle and would leave the agent hovering short of it).
dtCrowdAgentParams agentParams(const NavAgent& agent, AvoidanceQuality quality);
void applyParams(dtCrowd& crowd, NavAgent& agent, AvoidanceQuality quality);

// Half extents of the box searched when projecting a point on the mesh.
inline constexpr float kProjectHalfExtents[3] = {2.0f, 4.0f, 2.0f};
// An agent this close to its path's end has arrived (stopping distance 0).
inline constexpr float kArrivalTolerance = 0.02f;
// A new destination this close to the current one slides the path's end instead of replanning.
inline constexpr float kAdjustRange = 1.0f;

}  // namespace nav

struct NavigationWorld::Impl {
    explicit Impl(Runtime& r) : runtime(r) {}
    Runtime& runtime;
    NavMeshSettings settings;
    nav::MeshPtr mesh;
    nav::QueryPtr query;
    nav::CrowdPtr crowd;
    std::vector<nav::BakedLink> links;
    int polygons = 0;
    std::vector<NavAgent*> agents;   // registered, in registration order
    std::vector<NavAgent*> byIndex;  // crowd slot -> agent
    std::uint64_t simulations = 0;
    struct Before {
        dtPolyRef link = 0;  // the off-mesh connection the agent's corners end at, if any
        Vec3 position;
    };
    std::vector<Before> before;  // per crowd slot, rebuilt every simulation

    const dtQueryFilter* filter() const { return crowd->getFilter(0); }
    dtCrowdAgent* agentOf(const NavAgent& a) const;
    // Puts the agent into the crowd at `position` (on-mesh point of the agent, not the object).
    void place(NavAgent& a, Vec3 position);
    void unplace(NavAgent& a);
    bool request(NavAgent& a);  // sends the agent's destination to the crowd
    void enterLink(NavAgent& a, dtPolyRef linkPoly, Vec3 before);
    void writeBack(NavAgent& a, float delta);
    void refreshStraightPath(const NavAgent& a) const;
};

namespace nav {
// The navigation sources' way to what the service and its components keep from the game: an
// agent's crowd state, a link's baked polygon, the service's internals.
struct Access {
    using AgentState = NavAgent::Internal;
    using WorldImpl = NavigationWorld::Impl;
    static AgentState& state(const NavAgent& a) { return a.in_; }
    static OffMeshLinkData& linkData(NavAgent& a) { return a.link_; }
    static unsigned int& bakedPoly(OffMeshLink& l) { return l.bakedPoly_; }
    static WorldImpl& impl(NavigationWorld& w) { return *w.impl_; }
    static const WorldImpl& impl(const NavigationWorld& w) { return *w.impl_; }
};
using AgentState = Access::AgentState;
using WorldImpl = Access::WorldImpl;
}  // namespace nav

}  // namespace platform
