#pragma once
// ZombieOffMeshBehaviour: crossing an off-mesh link on a scripted arc. The traversal routine
// (hosted by the brain) moves the zombie from where it stopped to the link's far end over the
// link kind's TransitDuration, lifted by its curve, holding the kind's animator bool, then tells
// the agent the link is completed.
//
// States: not started (hasTraversed and isTraversing false) -> under way (both true) ->
// completed (both false).
#include <string>
#include <vector>

#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"

namespace Morvid {

class MorvidZombieStateManager;

struct OffmeshLinksAreas {
    std::string AnimatorBool = "Vault";
    platform::Curve offmeshCurve;  // height over the crossing, on 0..1
    float TransitDuration = 1.5f;  // seconds; positive
    PLATFORM_TYPE(OffmeshLinksAreas) {
        FIELD(AnimatorBool);
        FIELD(offmeshCurve);
        FIELD(TransitDuration);
        CHECK_RULES(checkRules);
    }
    void checkRules(platform::CheckReport& report) const;
};

struct ZombieOffMeshBehaviour {
    bool hasTraversed = false;
    bool isTraversing = false;
    std::string currentAnimatorBool;
    float currentTransitDuration = 0.0f;
    platform::Curve currentOffmeshCurve;
    std::vector<OffmeshLinksAreas> OffMeshAreas;
    platform::OffMeshLinkData _data;
    platform::Vec3 _startPos, _endPos;
    MorvidZombieStateManager* _stateManager = nullptr;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::NavAgent> _MorvidAgent;

    void Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim);
    platform::Routine Traverse();
    void PrepareAIForOffmesh();
    void IdentifyOffmeshLink();

    PLATFORM_TYPE(ZombieOffMeshBehaviour) {
        FIELD(hasTraversed, platform::kRuntime);
        FIELD(isTraversing, platform::kRuntime);
        FIELD(currentAnimatorBool, platform::kRuntime);
        FIELD(currentTransitDuration, platform::kRuntime);
        FIELD(currentOffmeshCurve, platform::kRuntime);
        FIELD(OffMeshAreas);
        FIELD(_startPos, platform::kRuntime);
        FIELD(_endPos, platform::kRuntime);
    }
};

}  // namespace Morvid
