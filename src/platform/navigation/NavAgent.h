#pragma once
// A navigation agent: moves its object over the navigation mesh toward a destination, steered
// and kept apart from other agents by the navigation world's crowd (DetourCrowd).
//
// Lifecycle: onEnable joins the crowd at the object's position (or waits for the bake), onDisable
// and onDestroy leave it (the path is dropped). Every value read here comes from the crowd's own
// state as of the last simulation (NavigationWorld::afterFrameSteps), except destination(), which
// is the last point asked for (so "destination differs from the target" compares like with like).
//
// Path reading rules:
// - pathPending(): a destination was set and the crowd has not yet produced its path.
// - remainingDistance(): the length of the straight path from the agent to the path's end;
//   +infinity while a path is pending or invalid; 0 when no destination is set.
// - pathStatus(): Complete / Partial (an unreachable destination: the path leads as close as it
//   can, never a silent success) / Invalid (the destination or the agent is off the mesh).
// - isPathStale(): the path the agent holds is not the one for its current destination, or the
//   crowd found it broken and is replanning. The mesh never changes after the bake, so this is
//   true only while a replacement path is pending.
// - Arrival: within 2 cm of the path's end the agent steps onto it and stands still, so
//   remainingDistance() reads 0 and velocity() zero.
// - Stopping (isStopped true) and arriving within stoppingDistance keep the path; the agent
//   brakes at `acceleration` (DetourCrowd also slows every agent near its path's end, within
//   two radii). resetPath() drops it.
//
// Off-mesh links: the agent never crosses a link by itself. When it comes within 2.25 radii of a
// link's start (where DetourCrowd takes links) it stops there, isOnOffMeshLink() turns true and
// currentOffMeshLinkData() describes the crossing (start and end in the crossing's direction);
// velocities read zero and nextPosition() is where it stopped. The game moves the object across
// and calls completeOffMeshLink(), which places the agent at the link's end and resumes the path
// to the same destination. remainingDistance() on a link: the link's length plus the straight
// distance from its end to the destination.
//
// Position: with updatePosition the object follows the agent (object = agent position + up *
// baseOffset); moving the object by hand then teleports the agent (as warp()). Without it the
// agent simulates on its own (nextPosition()) and the object stays where the game puts it;
// switching it back on brings the object to the agent.
#include <limits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

class OffMeshLink;

struct OffMeshLinkData {
    bool valid = false;
    Vec3 startPos;  // where the crossing begins (in the crossing's direction)
    Vec3 endPos;    // where it ends
    bool activated = false;
    Ref<OffMeshLink> offMeshLink;  // the link component; its object carries the game's link data
};

class NavAgent : public Component {
public:
    float speed = 3.5f;             // m/s, top speed
    float angularSpeed = 120.0f;    // deg/s, turn rate of the object (updateRotation)
    float acceleration = 8.0f;      // m/s^2
    float stoppingDistance = 0.0f;  // m: the agent brakes to a stop this far from the path's end
    float radius = 0.5f;            // m, for avoidance
    float height = 2.0f;            // m
    float baseOffset = 0.0f;        // m: object height above the agent's point on the mesh
    bool updatePosition = true;
    bool updateRotation = true;

    // Destination. False (and status Invalid) when the point or the agent is not on the mesh.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    void resetPath();
    // Teleports the agent (and with updatePosition its object); drops the path.
    bool warp(Vec3 position);

    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    bool isPathStale() const;
    float remainingDistance() const;
    // Straight-path corners from the agent's position to the path's end (empty without a path).
    std::vector<Vec3> corners() const;
    Vec3 steeringTarget() const;  // next corner

    Vec3 velocity() const;         // actual velocity of the last simulation
    Vec3 desiredVelocity() const;  // what the agent wanted before avoidance
    Vec3 nextPosition() const;     // the simulated position on the mesh
    bool isOnNavMesh() const;

    bool isOnOffMeshLink() const { return link_.valid; }
    const OffMeshLinkData& currentOffMeshLinkData() const { return link_; }
    void completeOffMeshLink();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    PLATFORM_TYPE(NavAgent) {
        FIELD(speed);
        FIELD(angularSpeed);
        FIELD(acceleration);
        FIELD(stoppingDistance);
        FIELD(radius);
        FIELD(height);
        FIELD(baseOffset);
        FIELD(updatePosition);
        FIELD(updateRotation);
    }

private:
    friend struct nav::Access;

    // Internal state kept by NavigationWorld.
    struct Internal {
        NavigationWorld* world = nullptr;
        int crowdIndex = -1;  // index in the crowd, -1 when not placed
        bool hasDestination = false;
        bool requestFailed = false;     // destination not on the mesh
        bool requestIssued = false;     // sent to the crowd, no path yet for it
        bool pathForCurrent = false;    // the crowd's path is for the current destination
        std::uint64_t writtenPose = 0;  // object pose version after our last write
        bool poseKnown = false;
        std::uint64_t cacheStamp = 0;  // simulation count of the cached straight path
        std::vector<Vec3> straight;    // cached straight path
        float straightLength = 0;
        float appliedSpeed = -1, appliedAccel = -1, appliedRadius = -1, appliedHeight = -1;
        unsigned appliedFlags = 0;
        bool braking = false;        // within stopping distance of the path's end
        bool finalApproach = false;  // within two radii of the path's end
        Vec3 linkWaitPosition;       // where the agent stopped for its current link
        bool followed = true;        // updatePosition as of the last simulation
        bool everHadPath = false;    // a path was produced since the last request reset
    };
    Vec3 destination_;
    bool stopped_ = false;
    OffMeshLinkData link_;
    mutable Internal in_;
};

}  // namespace platform
