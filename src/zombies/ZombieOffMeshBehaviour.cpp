/*
 * Carries a zombie across an off-mesh link by setting its position each frame. Traverse has
 * PrepareAIForOffmesh take the link data and both end points, and that has IdentifyOffmeshLink
 * pick the animator bool, curve and duration. The frame loop then works from those fields, so they
 * must not change until the crossing ends. Initialize must have run, because the brain is
 * dereferenced.
 */
#include "zombies/ZombieOffMeshBehaviour.h"

#include "platform/World.h"
#include "platform/navigation/OffMeshLink.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/OffMeshLinkIdentifier.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

void OffmeshLinksAreas::checkRules(platform::CheckReport& report) const {
    // Written as a negated comparison, the test also catches NaN, which a plain <= 0 would let
    // through.
    if (!(TransitDuration > 0.0f))
        report.fault("TransitDuration", "must be positive, got " + platform::formatFloat(TransitDuration));
}

void ZombieOffMeshBehaviour::Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav,
                                        platform::Animator* anim) {
    linkRecord(*this, mgr, nav, anim);
}

void ZombieOffMeshBehaviour::PrepareAIForOffmesh() {
    platform::NavAgent& agent = *_MorvidAgent;
    _data = agent.currentOffMeshLinkData();
    _startPos = _stateManager->object().position();
    _endPos = _data.endPos + platform::Vec3::up() * agent.baseOffset;
    hasTraversed = true;
    IdentifyOffmeshLink();
}

void ZombieOffMeshBehaviour::IdentifyOffmeshLink() {
    const platform::OffMeshLink* link = _data.offMeshLink.get();
    if (link) {
        const auto* identifier = link->object().getComponent<OffMeshLinkIdentifier>();
        const platform::SceneObject* start = link->startTransform.get();
        const platform::SceneObject* end = link->endTransform.get();
        if (identifier && start && end) {
            const platform::Vec3 here = _stateManager->object().position();
            const float toStart = platform::distance(here, start->position());
            const float toEnd = platform::distance(here, end->position());
            // The nearer end names the animation, so a link can have one for each direction. At
            // equal distances neither line applies and the previous bool stays.
            if (toStart < toEnd) currentAnimatorBool = identifier->startBoolName;
            if (toEnd < toStart) currentAnimatorBool = identifier->endBoolName;
        }
    }
    // The first entry with a matching bool wins; without a match the previous curve and duration
    // stay.
    for (const OffmeshLinksAreas& area : OffMeshAreas) {
        if (area.AnimatorBool != currentAnimatorBool) continue;
        currentOffmeshCurve = area.offmeshCurve;
        currentTransitDuration = area.TransitDuration;
        break;
    }
}

platform::Routine ZombieOffMeshBehaviour::Traverse() {
    if (!_MorvidAgent) co_await platform::nextFrame();
    if (!_MorvidAgent) co_return;  // the agent was removed: nothing to cross with
    isTraversing = true;
    PrepareAIForOffmesh();
    platform::Animator* anim = _animator.get();
    if (anim) anim->setBool(currentAnimatorBool, true);
    platform::SceneObject& self = _stateManager->object();
    const platform::Time& clock = _stateManager->world().time();
    for (float time = 0.0f; time <= currentTransitDuration;) {
        if (!_MorvidAgent) co_await platform::nextFrame();
        // With a duration of 1.5, a time of 0.75 gives p = 0.5: halfway along the line, raised by
        // the curve's value there. A duration of 0 gives p = 1, the far end at once.
        const float p = currentTransitDuration > 0.0f ? time / currentTransitDuration : 1.0f;
        self.setPosition(platform::lerpUnclamped(_startPos, _endPos, p) +
                         platform::Vec3::up() * currentOffmeshCurve.evaluate(p));
        time += clock.delta();
        co_await platform::nextFrame();
    }
    if (auto* agent = _MorvidAgent.get()) agent->completeOffMeshLink();
    hasTraversed = false;
    // The animator is fetched again, since it may have gone during the frames waited.
    if (auto* a = _animator.get()) a->setBool(currentAnimatorBool, false);
    isTraversing = false;
}

}  // namespace Morvid
