/*
 * Fills a zombie at creation and puts it back on patrol when a meal, or a walk to food, ends.
 * Initialize remembers whether head tracking was on and ExitEatBehaviour restores it from that, so
 * Initialize must run first.
 */
#include "zombies/ZombieEatingBehaviour.h"

#include "platform/World.h"
#include "zombies/MorvidZombieFood.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

void ZombieEatingBehaviour::Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav,
                                       platform::Animator* anim) {
    linkRecord(*this, mgr, nav, anim);
    currentHunger = Hunger;
    cacheHeadTrack = mgr.chaseBehaviour.useHeadTrack;
}

void ZombieEatingBehaviour::ExitEatBehaviour() {
    MorvidZombieStateManager& brain = *_stateManager;
    if (auto* anim = _animator.get()) anim->setBool("Eating", false);
    currentHunger = Hunger;
    if (auto* agent = _MorvidAgent.get()) agent->setStopped(false);
    canEat = false;
    _timer = 0.0f;
    brain.chaseBehaviour.currentChasingTargetTag.clear();
    brain.chaseBehaviour.targetPosition.reset();
    // Without this test, ending a meal on a zombie in Die would set it patrolling again.
    if (brain.currentZombieState != ZombieStates::Die) brain.currentZombieState = ZombieStates::Patrolling;
    isEating = false;
    if (platform::SceneObject* food = currentFoodSource.get()) {
        // The food is marked Available while the reference to it is still held; the next step
        // drops that reference.
        if (auto* f = food->getComponent<MorvidZombieFood>()) f->_availability = FoodAvailability::Available;
        currentFoodSource.reset();
    }
    if (cacheHeadTrack) brain.chaseBehaviour.useHeadTrack = true;
    if (auto* pfx = Pfx.get()) pfx->stop();
    brain.world().log().info("Belly Full");
}

}  // namespace Morvid
