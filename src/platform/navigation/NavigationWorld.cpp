/*
 * Owns the baked mesh with the path query and crowd that run on it, and moves agents' objects
 * along with the crowd. A bake clears the old state, builds the mesh, sets up query and crowd on
 * top, and then places the registered agents. Agents may register before there is a mesh, and the
 * list outlives a clear, so a later bake can pick them up. The frame step snapshots each placed
 * agent, updates the crowd once, and then turns the crowd's results into agent state and object
 * positions.
 */
#include "platform/navigation/NavigationWorld.h"

#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "platform/StaticGeometry.h"
#include "platform/navigation/NavInternal.h"

namespace platform {

NavigationWorld::NavigationWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

// Agents still registered hold a pointer to this world, so it is cleared before Impl goes away.
NavigationWorld::~NavigationWorld() {
    for (NavAgent* a : impl_->agents) {
        nav::Access::state(*a).world = nullptr;
        nav::Access::state(*a).crowdIndex = -1;
    }
}

// The crowd is created last and reset when a bake fails, so its presence means that mesh and query
// exist too.
bool NavigationWorld::baked() const { return impl_->crowd != nullptr; }
const NavMeshSettings& NavigationWorld::settings() const { return impl_->settings; }
int NavigationWorld::polygonCount() const { return impl_->polygons; }
int NavigationWorld::offMeshLinkCount() const { return static_cast<int>(impl_->links.size()); }

// Agents are taken out while the crowd still exists. Crowd and query refer to the mesh, so they
// are released before it. Zeroing a link's baked polygon makes later activation switches do
// nothing.
void NavigationWorld::clear() {
    Impl& m = *impl_;
    for (NavAgent* a : m.agents) {
        m.unplace(*a);
        nav::Access::linkData(*a) = {};
    }
    for (nav::BakedLink& l : m.links)
        if (l.link) nav::Access::bakedPoly(*l.link) = 0;
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.links.clear();
    m.polygons = 0;
}

bool NavigationWorld::bake(const StaticGeometry& geometry, const NavMeshSettings& settings) {
    Impl& m = *impl_;
    // Agents leave the old crowd first; they rejoin the new one below.
    clear();
    // Stored before the bake is tried, so settings() also returns the values of a bake that
    // failed.
    m.settings = settings;

    std::vector<nav::BakedLink> links;
    for (const auto& o : m.runtime.allObjects()) {
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        for (OffMeshLink* l : o->getComponents<OffMeshLink>()) {
            if (!l->startTransform || !l->endTransform) {
                m.runtime.log().warning("Off-mesh link on \"" + o->path() +
                                        "\" is skipped: its start or end transform is not set");
                continue;
            }
            nav::BakedLink b;
            b.link = Ref<OffMeshLink>(l);
            b.a = l->startTransform->position();
            b.b = l->endTransform->position();
            b.biDirectional = l->biDirectional;
            links.push_back(b);
        }
    }

    nav::BakeResult result;
    std::string error;
    if (!nav::bakeMesh(geometry, settings, std::move(links), result, error)) {
        m.runtime.log().error("Navigation mesh bake failed: " + error);
        return false;
    }
    m.mesh = std::move(result.mesh);
    m.links = std::move(result.links);
    m.polygons = result.polygons;
    m.query.reset(dtAllocNavMeshQuery());
    m.crowd.reset(dtAllocCrowd());
    const int capacity = std::max(1, settings.maxAgents);
    if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), 2048)) || !m.crowd ||
        !nav::initCrowd(*m.crowd, capacity, settings, m.mesh.get())) {
        m.crowd.reset();
        m.query.reset();
        m.mesh.reset();
        m.links.clear();
        m.runtime.log().error("Navigation mesh bake failed: Detour could not set up the query or the crowd");
        return false;
    }
    // One slot per crowd index. The frame step takes the size of its snapshot table from this.
    m.byIndex.assign(static_cast<std::size_t>(capacity), nullptr);

    for (nav::BakedLink& l : m.links) {
        if (l.link) nav::Access::bakedPoly(*l.link) = l.poly;
        for (const Vec3& end : {l.a, l.b}) {
            Vec3 p;
            // Needs the query set up above. An end off the mesh only logs a warning and the bake
            // still succeeds. The search reaches at least 0.5 m: an agent radius of 0.3 searches
            // 0.5 m, a radius of 1 searches 1 m.
            if (!samplePosition(end, std::max(settings.agentRadius, 0.5f), p))
                m.runtime.log().warning("Off-mesh link on \"" + (l.link ? l.link->object().path() : std::string("?")) +
                                        "\": the end at " + toString(end) + " is not on the navigation mesh");
        }
    }
    for (NavAgent* a : m.agents) m.place(*a, nav::meshPointOf(*a));
    return true;
}

// The query searches a box, whose corners lie farther away than maxDistance, so the distance is
// tested again: with a limit of 1, a point offset by 0.9 along both x and z is 1.27 away and is
// refused. Finding nothing is no error to Detour, hence the test of ref. out changes only on
// success.
bool NavigationWorld::samplePosition(Vec3 point, float maxDistance, Vec3& out) const {
    const Impl& m = *impl_;
    if (!m.query) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m.query->findNearestPoly(nav::v3(point), ext, m.filter(), &ref, nearest)) || !ref) return false;
    Vec3 n = nav::toVec(nearest);
    if (distance(n, point) > maxDistance) return false;
    out = n;
    return true;
}

NavPathStatus NavigationWorld::calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    const Impl& m = *impl_;
    corners.clear();
    if (!m.query) return NavPathStatus::Invalid;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    m.query->findNearestPoly(nav::v3(from), nav::kProjectHalfExtents, m.filter(), &startRef, start);
    m.query->findNearestPoly(nav::v3(to), nav::kProjectHalfExtents, m.filter(), &endRef, end);
    // A projection that finds no polygon leaves its reference at 0 and its point unset, so this
    // test must come before either point is used.
    if (!startRef || !endRef) return NavPathStatus::Invalid;
    constexpr int kMaxPolys = 512;
    dtPolyRef path[kMaxPolys];
    int count = 0;
    dtStatus st = m.query->findPath(startRef, endRef, start, end, m.filter(), path, &count, kMaxPolys);
    if (dtStatusFailed(st) || count == 0) return NavPathStatus::Invalid;
    float target[3] = {end[0], end[1], end[2]};
    // The path stopped short, so the requested end lies outside its last polygon. The nearest
    // point on that polygon becomes the target instead.
    if (path[count - 1] != endRef) m.query->closestPointOnPoly(path[count - 1], end, target, nullptr);
    float straight[kMaxPolys * 3];
    int n = 0;
    m.query->findStraightPath(start, target, path, count, straight, nullptr, nullptr, &n, kMaxPolys);
    for (int i = 0; i < n; ++i) corners.push_back(nav::toVec(&straight[i * 3]));
    // Comparing the last polygon covers both an unreachable goal and a path cut off at 512
    // polygons.
    return path[count - 1] == endRef ? NavPathStatus::Complete : NavPathStatus::Partial;
}

// Calling this twice for one agent adds no second entry. Without a crowd the agent just waits in
// the list until a bake places it.
void NavigationWorld::addAgent(NavAgent& agent) {
    Impl& m = *impl_;
    nav::Access::state(agent).world = this;
    for (NavAgent* a : m.agents)
        if (a == &agent) return;
    m.agents.push_back(&agent);
    if (m.crowd) m.place(agent, nav::meshPointOf(agent));
}

void NavigationWorld::removeAgent(NavAgent& agent) {
    Impl& m = *impl_;
    m.unplace(agent);
    std::erase(m.agents, &agent);
}

// A polygon of 0 means the link has no place in the current mesh. Otherwise only the flags change,
// and path searches see them through their filter.
void NavigationWorld::linkActivationChanged(OffMeshLink& link) {
    Impl& m = *impl_;
    if (!m.mesh || !nav::Access::bakedPoly(link)) return;
    m.mesh->setPolyFlags(nav::Access::bakedPoly(link), nav::linkFlags(link.activated));
}

// The negated test turns away a zero, negative or NaN delta.
void NavigationWorld::afterFrameSteps(float delta) {
    Impl& m = *impl_;
    if (!m.crowd || !(delta > 0.0f)) return;
    const AvoidanceQuality quality = m.settings.avoidanceQuality;

    // Before the step: teleports by hand, parameters, and where each agent's next link is.
    using Before = Impl::Before;
    std::vector<Before>& before = m.before;
    // Indexed by crowd index, not by position in the agent list, and reset each frame so that no
    // old link or position carries over.
    before.assign(m.byIndex.size(), Before{});
    for (NavAgent* a : m.agents) {
        auto& in = nav::Access::state(*a);
        if (in.crowdIndex < 0) {
            // Agents off the mesh are tried again each frame, except while crossing a link, when
            // being out of the crowd is expected.
            if (!a->isOnOffMeshLink()) m.place(*a, nav::meshPointOf(*a));
            if (in.crowdIndex < 0) continue;
        }
        SceneObject& o = a->object();
        // True on the frame updatePosition is switched back on. The object may have been moved by
        // other code meanwhile, and that must not count as a teleport, so the warp below is
        // skipped once. It has to be read before followed is updated.
        const bool resumed = a->updatePosition && !in.followed;
        in.followed = a->updatePosition;
        // A pose version other than the one last written means something else moved the object, so
        // the agent is warped there.
        if (a->updatePosition && !resumed && in.poseKnown && o.poseVersion() != in.writtenPose) {
            a->warp(nav::meshPointOf(*a));
            if (in.crowdIndex < 0) continue;
        }
        nav::applyParams(*m.crowd, *a, quality);
        const dtCrowdAgent* ag = m.crowd->getAgent(in.crowdIndex);
        Before& b = before[static_cast<std::size_t>(in.crowdIndex)];
        b.position = nav::toVec(ag->npos);
        // Taken before the update because DetourCrowd empties the corner list when an agent starts
        // a connection, and enterLink needs the polygon afterwards.
        if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION))
            b.link = ag->cornerPolys[ag->ncorners - 1];
    }

    m.crowd->update(delta, nullptr);
    ++m.simulations;

    // After the step: path bookkeeping, links, braking, and the objects follow their agents.
    // Entering a link changes the crowd, not the list; nothing here adds or removes agents.
    for (NavAgent* a : m.agents) {
        auto& in = nav::Access::state(*a);
        if (in.crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(in.crowdIndex);
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
            const Before& b = before[static_cast<std::size_t>(in.crowdIndex)];
            m.enterLink(*a, b.link, b.position);
            continue;
        }
        // While the crowd is still planning, neither branch applies and the request stays open for
        // the next frame.
        if (in.requestIssued) {
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                in.requestIssued = false;
                in.pathForCurrent = true;
                in.everHadPath = true;
            } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                in.requestIssued = false;
                in.requestFailed = true;
            }
        }
        in.braking = false;
        in.finalApproach = false;
        if (in.pathForCurrent && ag->targetState != DT_CROWDAGENT_TARGET_NONE) {
            // The crowd's corners reach at least as far as they go; only measure the whole path
            // when they do not reach the end and might still lie within the stopping distance.
            float sum = 0.0f;
            Vec3 p = nav::toVec(ag->npos);
            for (int i = 0; i < ag->ncorners; ++i) {
                Vec3 c = nav::toVec(&ag->cornerVerts[i * 3]);
                sum += distance(p, c);
                p = c;
            }
            const bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            // The tolerance is a floor, so an agent with a stopping distance of 0 still brakes at
            // the end.
            const float stop = std::max(a->stoppingDistance, nav::kArrivalTolerance);
            if (ag->ncorners == 0 || reachesEnd) {
                in.braking = sum <= stop;
                // Within two radii of the end: with a radius of 0.5, the last 1 m.
                in.finalApproach = sum <= 2.0f * a->radius;
                // A sum of 0 means there is nothing left to step over, or no corners at all.
                if (sum > 0.0f && sum <= nav::kArrivalTolerance) {
                    // The last centimetres: DetourCrowd's slow-down would only approach the end;
                    // step onto it along the corridor and stand still.
                    dtCrowdAgent* e = m.crowd->getEditableAgent(in.crowdIndex);
                    float end[3];
                    dtVcopy(end, e->corridor.getTarget());
                    e->corridor.movePosition(end, m.query.get(), m.filter());
                    dtVcopy(e->npos, e->corridor.getPos());
                    dtVset(e->vel, 0, 0, 0);
                    dtVset(e->dvel, 0, 0, 0);
                    dtVset(e->nvel, 0, 0, 0);
                    in.cacheStamp = 0;
                }
            } else if (sum <= stop) {
                in.braking = a->remainingDistance() <= stop;
            }
        }
        m.writeBack(*a, delta);
    }
}

}  // namespace platform
