/*
 * Gives the game its view of one crowd agent: it takes destinations, warps and link crossings, and
 * answers questions about path, position and velocity. Commands update the flags in in_ and pass
 * through the world's implementation to the crowd; queries combine those flags with the crowd's
 * record. That record exists only while crowdIndex is 0 or more. During an off-mesh link the agent
 * is out of the crowd, so the queries answer from link_ and in_ until completeOffMeshLink() places
 * it again.
 */
#include "platform/navigation/NavAgent.h"

#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "platform/navigation/NavInternal.h"

namespace platform {

namespace {
// Null until a navigation world is set on the agent, so callers must test the result.
nav::WorldImpl* implOf(const NavAgent& a) {
    NavigationWorld* w = nav::Access::state(a).world;
    return w ? &nav::Access::impl(*w) : nullptr;
}

// The agent's crowd record as of the last simulation, or null when it is not in a crowd.
const dtCrowdAgent* crowdAgentOf(const NavAgent& a) {
    nav::WorldImpl* m = implOf(a);
    return m ? m->agentOf(a) : nullptr;
}
}  // namespace

bool NavAgent::setDestination(Vec3 target) {
    auto& in = in_;
    if (!nav::finite(target)) {
        runtime().log().warning("Navigation agent on \"" + object().path() + "\": destination " + toString(target) +
                                " is not a finite point and is ignored");
        return false;
    }
    // Asking again for the same point keeps the current path or pending request, so a game may
    // call this every frame without restarting the planning. A failed request is not cut short
    // here and gets a fresh try.
    if (in.hasDestination && !in.requestFailed && target == destination_ && (in.crowdIndex >= 0 || link_.valid))
        return true;
    destination_ = target;
    in.hasDestination = true;
    nav::WorldImpl* m = implOf(*this);
    // enterLink() took the agent out of the crowd, so no request can be sent now; place() sends
    // this destination when the link is completed.
    if (link_.valid) {
        // Sent when the crossing completes; fail now if the point is nowhere near the mesh.
        Vec3 p;
        in.requestFailed = !(in.world && in.world->samplePosition(target, nav::kProjectHalfExtents[1], p));
        in.pathForCurrent = false;
        return !in.requestFailed;
    }
    if (!m || in.crowdIndex < 0) {
        in.requestFailed = true;
        in.pathForCurrent = false;
        return false;
    }
    return m->request(*this);
}

void NavAgent::resetPath() {
    auto& in = in_;
    in.hasDestination = false;
    in.requestFailed = false;
    in.requestIssued = false;
    in.pathForCurrent = false;
    in.everHadPath = false;
    in.braking = false;
    in.cacheStamp = 0;
    // On a link there is no crowd slot to reset; clearing hasDestination is enough, since place()
    // then sends nothing.
    if (nav::WorldImpl* m = implOf(*this); m && in.crowdIndex >= 0) m->crowd->resetMoveTarget(in.crowdIndex);
}

bool NavAgent::warp(Vec3 position) {
    nav::WorldImpl* m = implOf(*this);
    if (!m || !m->crowd || !nav::finite(position)) return false;
    link_ = {};
    // place() returns at once for an agent that still has a slot, so it must be removed first. The
    // destination flags survive, and place() plans anew to the same destination from the new
    // position.
    m->unplace(*this);
    in_.pathForCurrent = false;
    in_.everHadPath = false;
    m->place(*this, position);
    const dtCrowdAgent* ag = m->agentOf(*this);
    bool onMesh = ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
    if (onMesh && updatePosition) {
        object().setPosition(nav::toVec(ag->npos) + Vec3::up() * baseOffset);
        // Recording the version marks this move as the agent's own, not one made by hand.
        in_.writtenPose = object().poseVersion();
    }
    return onMesh;
}

bool NavAgent::hasPath() const {
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    // The link test must come before the use of `ag`, which is null during a crossing.
    if (link_.valid) return in_.everHadPath;
    return ag && in_.hasDestination && in_.everHadPath && ag->corridor.getPathCount() > 0 &&
           ag->targetState != DT_CROWDAGENT_TARGET_NONE;
}

bool NavAgent::pathPending() const { return in_.hasDestination && !in_.requestFailed && !in_.pathForCurrent; }

NavPathStatus NavAgent::pathStatus() const {
    if (in_.requestFailed) return NavPathStatus::Invalid;
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    if (link_.valid) return NavPathStatus::Complete;  // the rest of the path is planned after the link
    if (!ag || !in_.everHadPath || ag->corridor.getPathCount() == 0) return NavPathStatus::Invalid;
    // A path that could not reach the target's polygon ends on another one, which makes it
    // Partial.
    return ag->corridor.getLastPoly() == ag->targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
}

bool NavAgent::isPathStale() const {
    if (!in_.hasDestination || in_.requestFailed) return false;
    // The agent still holds a path made for an earlier destination while the new one is pending.
    if (in_.everHadPath && !in_.pathForCurrent) return true;
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    return ag && ag->targetReplan && ag->targetState != DT_CROWDAGENT_TARGET_VALID;
}

float NavAgent::remainingDistance() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (!in_.hasDestination) return 0.0f;
    if (in_.requestFailed || !in_.pathForCurrent) return inf;
    // Two straight lines, without regard to the mesh: a link from (0, 0, 0) to (3, 0, 0) with the
    // destination at (3, 0, 4) reads 3 + 4 = 7.
    if (link_.valid) return distance(link_.startPos, link_.endPos) + distance(link_.endPos, destination_);
    nav::WorldImpl* m = implOf(*this);
    if (!m || !m->agentOf(*this)) return inf;
    m->refreshStraightPath(*this);
    return in_.straightLength;
}

std::vector<Vec3> NavAgent::corners() const {
    nav::WorldImpl* m = implOf(*this);
    // hasPath() can be true on a link, where there is no corridor to take corners from, hence the
    // separate link test.
    if (!m || !hasPath() || link_.valid) return {};
    m->refreshStraightPath(*this);
    return in_.straight;
}

Vec3 NavAgent::steeringTarget() const {
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    if (link_.valid) return link_.endPos;
    // Without a corner the target is the agent's own position, so a direction taken toward it is
    // zero.
    if (!ag || ag->ncorners == 0) return nextPosition();
    return nav::toVec(&ag->cornerVerts[0]);
}

Vec3 NavAgent::velocity() const {
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    return ag ? nav::toVec(ag->vel) : Vec3{};
}

Vec3 NavAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    return ag ? nav::toVec(ag->dvel) : Vec3{};
}

Vec3 NavAgent::nextPosition() const {
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    if (link_.valid) return in_.linkWaitPosition;
    return ag ? nav::toVec(ag->npos) : nav::meshPointOf(*this);
}

bool NavAgent::isOnNavMesh() const {
    if (link_.valid) return true;
    const dtCrowdAgent* ag = crowdAgentOf(*this);
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavAgent::completeOffMeshLink() {
    if (!link_.valid) return;
    // Copied before link_ is cleared, because place() needs it afterwards.
    Vec3 end = link_.endPos;
    link_ = {};
    nav::WorldImpl* m = implOf(*this);
    if (!m) return;
    in_.pathForCurrent = false;
    m->place(*this, end);  // re-sends the destination, if any
}

void NavAgent::onEnable() {
    if (auto* w = runtime().findService<NavigationWorld>()) w->addAgent(*this);
}

void NavAgent::onDisable() {
    // The world is told first, while in_ still holds the crowd slot; resetting in_ earlier would
    // lose it.
    if (in_.world) in_.world->removeAgent(*this);
    link_ = {};
    in_ = Internal{};
}

void NavAgent::onDestroy() {
    // After onDisable() the world pointer is already null, so the agent is not removed twice.
    if (in_.world) in_.world->removeAgent(*this);
    in_.world = nullptr;
}

}  // namespace platform
