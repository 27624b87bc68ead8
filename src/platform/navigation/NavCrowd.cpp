// The crowd side of the navigation world: placing agents, requests, links and writing poses.
#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "platform/navigation/NavInternal.h"

namespace platform {
namespace nav {

bool initCrowd(dtCrowd& crowd, int capacity, const NavMeshSettings& settings, dtNavMesh* mesh) {
    // At least 1, otherwise twice the mesh's agent radius: 0.4 gives 1, 0.75 gives 1.5.
    const float maxRadius = std::max(1.0f, settings.agentRadius * 2.0f);
    if (!crowd.init(capacity, maxRadius, mesh)) return false;
    // Adaptive sampling at three sample counts (DetourCrowd's usual presets).
    const unsigned char divs[3] = {5, 5, 7};
    const unsigned char rings[3] = {2, 2, 2};
    const unsigned char depth[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        // Each set starts from slot 0, which the first pass has already changed. That does no
        // harm, since the same four fields are overwritten on every pass.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
    dtQueryFilter* f = crowd.getEditableFilter(0);
    // Detour passes a polygon that has some included flag and no excluded one. A deactivated link
    // carries kLink | kDisabled, so it matches the first mask and is still refused by the second.
    f->setIncludeFlags(kWalk | kLink);
    f->setExcludeFlags(kDisabled);
    return true;
}

namespace {
// What the crowd was last given for the agent, so unchanged parameters are not sent again.
void rememberApplied(nav::AgentState& in, const dtCrowdAgentParams& p) {
    in.appliedSpeed = p.maxSpeed;
    in.appliedAccel = p.maxAcceleration;
    in.appliedRadius = p.radius;
    in.appliedHeight = p.height;
    in.appliedFlags = p.updateFlags;
}
}  // namespace

dtCrowdAgentParams agentParams(const NavAgent& a, AvoidanceQuality quality) {
    const auto& in = nav::Access::state(a);
    // A stop asked for by the game and braking near the path's end act alike: top speed 0, with
    // the path kept.
    const bool braking = a.isStopped() || in.braking;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = braking ? 0.0f : std::max(0.0f, a.speed);
    // Both ranges grow with the agent: radius 0.5 gives 6 m for neighbours and 15 m for path
    // shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // A standing agent needs no velocity sampling (and sampling with a top speed of 0 divides by it).
    if (quality != AvoidanceQuality::None && p.maxSpeed > 0.0f && !in.finalApproach) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Low, Medium and High become slots 0, 1 and 2, as filled by initCrowd(). None is ruled
        // out above, so the subtraction cannot go below 0.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(quality) - 1);
    }
    p.queryFilterType = 0;
    return p;
}

void applyParams(dtCrowd& crowd, NavAgent& a, AvoidanceQuality quality) {
    auto& in = nav::Access::state(a);
    dtCrowdAgentParams p = agentParams(a, quality);
    if (in.appliedSpeed == p.maxSpeed && in.appliedAccel == p.maxAcceleration && in.appliedRadius == p.radius &&
        in.appliedHeight == p.height && in.appliedFlags == p.updateFlags)
        return;
    crowd.updateAgentParameters(in.crowdIndex, &p);
    rememberApplied(in, p);
}

}  // namespace nav

dtCrowdAgent* NavigationWorld::Impl::agentOf(const NavAgent& a) const {
    int i = nav::Access::state(a).crowdIndex;
    if (!crowd || i < 0) return nullptr;
    return crowd->getEditableAgent(i);
}

void NavigationWorld::Impl::place(NavAgent& a, Vec3 position) {
    auto& in = nav::Access::state(a);
    // Placing an agent twice would take a second slot and lose track of the first, so a placed
    // agent has to go through unplace() before it can be moved here.
    if (!crowd || in.crowdIndex >= 0) return;
    // Cleared before agentParams() reads them; a leftover braking flag would make the agent join
    // with a top speed of 0.
    in.braking = false;
    in.finalApproach = false;
    dtCrowdAgentParams p = nav::agentParams(a, settings.avoidanceQuality);
    int idx = crowd->addAgent(nav::v3(position), &p);
    // The crowd is full. crowdIndex stays -1, so agentOf() returns null and the agent's queries
    // treat it as not placed.
    if (idx < 0) {
        runtime.log().warning("Navigation agent on \"" + a.object().path() + "\" could not join the crowd (" +
                              std::to_string(settings.maxAgents) + " agents at most)");
        return;
    }
    in.crowdIndex = idx;
    byIndex[static_cast<std::size_t>(idx)] = &a;
    nav::rememberApplied(in, p);
    // The object's present pose becomes the baseline for telling later moves by hand.
    in.writtenPose = a.object().poseVersion();
    in.poseKnown = true;
    in.cacheStamp = 0;
    // Must come after crowdIndex is set, because request() finds the agent through it. This is how
    // a destination survives a warp or a link crossing.
    if (in.hasDestination && !in.requestFailed) request(a);
}

void NavigationWorld::Impl::unplace(NavAgent& a) {
    auto& in = nav::Access::state(a);
    if (crowd && in.crowdIndex >= 0) {
        crowd->removeAgent(in.crowdIndex);
        // The crowd may give this slot to another agent, so the old pointer must not stay in the
        // table.
        byIndex[static_cast<std::size_t>(in.crowdIndex)] = nullptr;
    }
    // hasDestination and requestFailed are left alone on purpose: place() reads them to decide
    // whether to send the destination again.
    in.crowdIndex = -1;
    in.poseKnown = false;
    in.cacheStamp = 0;
}

bool NavigationWorld::Impl::request(NavAgent& a) {
    auto& in = nav::Access::state(a);
    // Reset before the checks, so each failing return below leaves no path marked as current and
    // no stale cached corners.
    in.pathForCurrent = false;
    in.requestIssued = false;
    in.cacheStamp = 0;
    dtCrowdAgent* ag = agentOf(a);
    // An agent that joined away from the mesh has a slot but an invalid state, and cannot plan
    // from there.
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        in.requestFailed = true;
        return false;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    // The box reaches 2 m sideways and 4 m up and down: a point 3 m above a flat floor is
    // projected onto it, one 5 m above finds nothing.
    query->findNearestPoly(nav::v3(a.destination()), nav::kProjectHalfExtents, filter(), &ref, nearest);
    if (!ref) {
        // Without this the agent would go on walking to its previous destination.
        crowd->resetMoveTarget(in.crowdIndex);
        in.requestFailed = true;
        return false;
    }
    // A small move of the destination slides the end of a finished path along the surface,
    // as DetourCrowd's corridor allows, instead of planning anew every step.
    if (in.everHadPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        dtVdist(ag->targetPos, nearest) <= nav::kAdjustRange) {
        // The slide can stop at a wall, so the end reached is compared with the point wanted. If
        // it falls 1 cm or more short, a full request follows. A 0.6 m move tries the slide; a 1.5
        // m move goes straight to planning.
        if (ag->corridor.moveTargetPosition(nearest, query.get(), filter()) &&
            dtVdist(ag->corridor.getTarget(), nearest) < 0.01f) {
            // The crowd's own target must follow the corridor, since pathStatus() compares the
            // corridor's last polygon with targetRef.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            in.requestFailed = false;
            in.pathForCurrent = true;
            return true;
        }
    }
    if (!crowd->requestMoveTarget(in.crowdIndex, ref, nearest)) {
        in.requestFailed = true;
        return false;
    }
    // True here means the request was accepted, not that a path exists: pathForCurrent stays
    // false, so pathPending() still reads true.
    in.requestFailed = false;
    in.requestIssued = true;
    return true;
}

void NavigationWorld::Impl::enterLink(NavAgent& a, dtPolyRef linkPoly, Vec3 before) {
    const nav::BakedLink* found = nullptr;
    for (const nav::BakedLink& l : links)
        if (linkPoly && l.poly == linkPoly) found = &l;
    if (!found) {
        // The corners changed within the step: take the link whose near end is closest.
        float best = std::numeric_limits<float>::infinity();
        for (const nav::BakedLink& l : links) {
            // For a one-way link the far end is replaced by `best`, which cannot pass the strict
            // test below, so only its start can win.
            float d = std::min(distance(before, l.a), l.biDirectional ? distance(before, l.b) : best);
            if (d < best) {
                best = d;
                found = &l;
            }
        }
    }
    OffMeshLinkData& data = nav::Access::linkData(a);
    data = {};
    if (found) {
        const dtOffMeshConnection* con = mesh->getOffMeshConnectionByRef(found->poly);
        Vec3 p0 = con ? nav::toVec(&con->pos[0]) : found->a;
        Vec3 p1 = con ? nav::toVec(&con->pos[3]) : found->b;
        // A two-way link is crossed from its nearer end: with ends at x = 0 and x = 4 and the
        // agent at x = 3.5, the distances are 3.5 and 0.5, so it runs from 4 to 0. A one-way link
        // always runs from p0 to p1.
        bool forward = !found->biDirectional || distance(before, p0) <= distance(before, p1);
        data.startPos = forward ? p0 : p1;
        data.endPos = forward ? p1 : p0;
        data.offMeshLink = found->link;
        data.activated = found->link ? found->link->activated : true;
    } else {
        // With no link to name, the crossing has zero length, and completing it puts the agent
        // back where it stood.
        data.startPos = before;
        data.endPos = before;
    }
    data.valid = true;
    // The agent leaves the crowd while the game carries it across; it rejoins at the far end.
    // It stays where the crowd noticed the link (within 2.25 radii of its start): the crossing
    // begins from there, without a jump to the start point.
    nav::Access::state(a).linkWaitPosition = before;
    if (a.updatePosition) a.object().setPosition(before + Vec3::up() * a.baseOffset);
    // The destination flags outlive the removal, so completeOffMeshLink() can resume the journey
    // through place().
    unplace(a);
}

void NavigationWorld::Impl::writeBack(NavAgent& a, float delta) {
    auto& in = nav::Access::state(a);
    const dtCrowdAgent* ag = agentOf(a);
    if (!ag || !a.updatePosition) return;
    SceneObject& o = a.object();
    o.setPosition(nav::toVec(ag->npos) + Vec3::up() * a.baseOffset);
    // Compares squared horizontal speed, so the object turns only above 0.01 m/s; slower motion
    // has no steady direction to face.
    if (a.updateRotation && ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2] > 1e-4f) {
        // Turn about the up axis toward the motion, at most angularSpeed.
        Vec3 f = o.forward();
        // Headings are measured from +z toward +x. Facing +z (0 degrees) and moving along +x (90
        // degrees) needs 90; at 120 deg/s and a 0.02 s step, the clamp below allows 2.4 degrees of
        // it.
        float turn = deltaAngle(std::atan2(f.x, f.z) * kRad2Deg, std::atan2(ag->vel[0], ag->vel[2]) * kRad2Deg);
        float most = std::max(0.0f, a.angularSpeed) * delta;
        turn = clamp(turn, -most, most);
        if (std::abs(turn) > 1e-3f) o.setRotation(Quat::angleAxis(turn, Vec3::up()) * o.rotation());
    }
    // Read after both the position and the rotation are written, so that neither counts as a move
    // by hand.
    in.writtenPose = o.poseVersion();
    in.poseKnown = true;
}

void NavigationWorld::Impl::refreshStraightPath(const NavAgent& a) const {
    auto& in = nav::Access::state(a);
    // The stamp is the simulation count plus one, which keeps 0 free to mean "no cache" even
    // before the first simulation. place(), unplace() and request() set it to 0 to force a
    // rebuild.
    if (in.cacheStamp == simulations + 1) return;
    in.straight.clear();
    in.straightLength = 0.0f;
    // Stamped before the early return, so an agent without a path also keeps its empty result
    // until the next simulation.
    in.cacheStamp = simulations + 1;
    const dtCrowdAgent* ag = agentOf(a);
    if (!ag || ag->corridor.getPathCount() == 0) return;
    constexpr int kMax = 256;
    float pts[kMax * 3];
    int n = 0;
    // At most 256 corners are returned; on a longer path both the corners and the length cover
    // only that first part.
    query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                            pts, nullptr, nullptr, &n, kMax);
    for (int i = 0; i < n; ++i) {
        Vec3 p = nav::toVec(&pts[i * 3]);
        // Adds up the legs between neighbouring corners: (0, 0, 0), (3, 0, 0), (3, 0, 4) gives 3 +
        // 4 = 7. A single point gives 0.
        if (!in.straight.empty()) in.straightLength += distance(in.straight.back(), p);
        in.straight.push_back(p);
    }
}

}  // namespace platform
