/*
 * Runs DetourCrowd directly on the mesh of a baked navigation world. The constructor prepares the
 * crowd and one set of agent parameters that addAgent reuses. If there is no mesh or the crowd
 * cannot be initialised, the crowd pointer stays null, and the other methods test it first and
 * answer with a failure or an empty value.
 */
#include "baseline/CrowdBaseline.h"

#include "platform/navigation/NavInternal.h"

namespace benchsupport {

using namespace platform;

struct CrowdBaseline::Impl {
    const nav::WorldImpl& world;
    nav::CrowdPtr crowd;
    dtCrowdAgentParams params{};
    explicit Impl(const nav::WorldImpl& w) : world(w) {}
};

CrowdBaseline::CrowdBaseline(const NavigationWorld& world, int maxAgents)
    : impl_(std::make_unique<Impl>(nav::Access::impl(world))) {
    const auto& w = impl_->world;
    if (!w.mesh) return;
    impl_->crowd.reset(dtAllocCrowd());
    if (!nav::initCrowd(*impl_->crowd, maxAgents, w.settings, w.mesh.get())) {
        impl_->crowd.reset();
        return;
    }
    NavAgent defaults;  // never attached: only its field defaults are read
    impl_->params = nav::agentParams(defaults, w.settings.avoidanceQuality);
}

CrowdBaseline::~CrowdBaseline() = default;

int CrowdBaseline::addAgent(Vec3 position) {
    if (!impl_->crowd) return -1;
    return impl_->crowd->addAgent(nav::v3(position), &impl_->params);
}

bool CrowdBaseline::setTarget(int agent, Vec3 target) {
    dtCrowd* c = impl_->crowd.get();
    if (!c || agent < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // The target is snapped to the mesh; with no polygon within the search extents ref stays 0 and
    // no move is requested.
    c->getNavMeshQuery()->findNearestPoly(nav::v3(target), nav::kProjectHalfExtents, c->getFilter(0), &ref, nearest);
    return ref && c->requestMoveTarget(agent, ref, nearest);
}

void CrowdBaseline::update(float delta) {
    if (impl_->crowd) impl_->crowd->update(delta, nullptr);
}

Vec3 CrowdBaseline::position(int agent) const {
    if (!impl_->crowd || agent < 0) return {};
    return nav::toVec(impl_->crowd->getAgent(agent)->npos);
}

int CrowdBaseline::activeAgents() const {
    if (!impl_->crowd) return 0;
    int n = 0;
    // getAgentCount is the crowd's capacity, not the number in use, so free slots must be skipped.
    for (int i = 0; i < impl_->crowd->getAgentCount(); ++i)
        if (impl_->crowd->getAgent(i)->active) ++n;
    return n;
}

}  // namespace benchsupport
