#pragma once
// The back-references every behaviour record of a zombie receives from its brain at creation.
namespace platform {
class Animator;
class NavAgent;
}  // namespace platform

namespace Morvid {

class MorvidZombieStateManager;

// Stores the brain, the agent and the animation controller in a record's _stateManager,
// _MorvidAgent and _animator.
template <class Record>
void linkRecord(Record& r, MorvidZombieStateManager& mgr, platform::NavAgent* nav, platform::Animator* anim) {
    r._stateManager = &mgr;
    r._MorvidAgent = nav;
    r._animator = anim;
}

}  // namespace Morvid
