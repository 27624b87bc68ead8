/*
 * Decides what a zombie pursues and steers it there. Candidates come in through
 * CanChaseThisTarget, which weighs them against the tag being followed and, on acceptance, sets
 * the target, the tag and the brain's state together. Chase then follows targetPosition on each
 * step the brain spends in Chasing. Initialize must run first, since it links the brain and
 * creates the marker used when the player is lost.
 */
#include "zombies/ZombieChaseTargetBehaviour.h"

#include "platform/Stats.h"
#include "platform/World.h"
#include "platform/physics/Colliders.h"
#include "zombies/MorvidZombieFood.h"
#include "zombies/MorvidZombieStateManager.h"
#include "zombies/ZombieRecordLinks.h"

namespace Morvid {

namespace {

constexpr const char* kFoodLayerName = "Food";

bool onFoodLayer(const platform::SceneObject& t) { return t.layer() == t.world().layers().number(kFoodLayerName); }

// The food component of a food-tagged object. One without it is not food after all: it is not
// chased, and the level is told so.
MorvidZombieFood* foodOf(platform::SceneObject& t) {
    auto* food = t.getComponent<MorvidZombieFood>();
    if (!food)
        t.world().log().warning("\"" + t.path() + "\" is tagged as food but has no MorvidZombieFood; it is not chased");
    return food;
}

}  // namespace

void ZombieChaseTargetBehaviour::Initialize(MorvidZombieStateManager& mgr, platform::NavAgent* nav,
                                            platform::Animator* anim) {
    linkRecord(*this, mgr, nav, anim);
    platform::SceneObject& marker = mgr.world().createObject(kLastKnownPositionName);
    marker.setLayer(kArrivalLayer);
    marker.addComponent<platform::SphereCollider>().setTrigger(true);
    marker.setTag(kDestinationTag);
    // Inactive until SetLastPlayerPositionVector places it, so it cannot cause an arrival before
    // then.
    marker.setActive(false);
    lastPlayerPosition = &marker;
}

float ZombieChaseTargetBehaviour::GetAngle(platform::Vec3 from, platform::Vec3 to, platform::Vec3 up) {
    return signedHeadingAngle(from, to, up);
}

void ZombieChaseTargetBehaviour::beginChasing(platform::SceneObject& t) {
    targetPosition = &t;
    _stateManager->currentZombieState = ZombieStates::Chasing;
    currentChasingTargetTag = t.tag();
    if (auto* stats = _stateManager->world().findService<platform::Stats>()) stats->add(kChasesStarted);
}

void ZombieChaseTargetBehaviour::beginChasingFood(platform::SceneObject& t) {
    _stateManager->world().log().info("Started chasing FOOD");
    beginChasing(t);
    // Holding this object makes onTriggerEnter ignore destinations and switch to Eating when the
    // food itself is touched.
    _stateManager->eatingBehaviour.currentFoodSource = &t;
    // Reserves the food: CanChaseThisTarget refuses it to other zombies from now on.
    if (auto* food = t.getComponent<MorvidZombieFood>()) food->_availability = FoodAvailability::UnAvailable;
}

void ZombieChaseTargetBehaviour::CanChaseThisTarget(platform::SceneObject* t) {
    MorvidZombieStateManager& brain = *_stateManager;
    ZombieEatingBehaviour& eating = brain.eatingBehaviour;
    if (!t || brain.currentZombieState == ZombieStates::Die) return;
    const std::string& tag = t->tag();
    // Targets are told apart by tag, not by object, so a second object with the followed tag
    // changes nothing and no new chase is counted.
    if (tag == currentChasingTargetTag) return;
    const bool isFood = tag == eating.FoodTag;
    // Hunger is the threshold: 40 against 50 is hungry, 50 against 50 is not.
    const bool hungry = eating.currentHunger < eating.Hunger;

    if (currentChasingTargetTag.empty()) {
        if (isFood) {
            MorvidZombieFood* food = foodOf(*t);
            if (!food || food->_availability != FoodAvailability::Available || !hungry) return;
            beginChasingFood(*t);
            return;
        }
        // An object on the food layer without the food tag is not chased as an ordinary target.
        if (onFoodLayer(*t)) return;
        beginChasing(*t);
        if (eating.isEating) eating.ExitEatBehaviour();
        return;
    }

    const std::string current = currentChasingTargetTag;
    platform::Log& log = brain.world().log();
    // The higher number wins and a tie goes to the newcomer: 2 against 3 is refused, 3 against 3
    // switches.
    if (brain.sightBehaviour.priorityOf(tag) < brain.sightBehaviour.priorityOf(current)) {
        log.info("Can't chase : " + tag + " because of low priority then : " + current);
        return;
    }
    if (!isFood) {
        if (onFoodLayer(*t)) return;
        log.info("Started chasing : " + tag + " instead of : " + current);
        beginChasing(*t);
        if (eating.isEating) eating.ExitEatBehaviour();
        return;
    }
    MorvidZombieFood* food = foodOf(*t);
    if (!food) return;
    if (food->_availability == FoodAvailability::Available && hungry)
        beginChasingFood(*t);
    else
        log.info("Food is Un Available");
}

void ZombieChaseTargetBehaviour::Chase() {
    MorvidZombieStateManager& brain = *_stateManager;
    platform::NavAgent* agent = _MorvidAgent.get();
    platform::SceneObject* target = targetPosition.get();
    if (!agent || brain.currentZombieState == ZombieStates::Hit ||
        brain.currentZombieState == ZombieStates::Attacking || !target)
        return;
    // A new destination is requested only when the target has moved, not on every step.
    if (agent->destination() != target->position()) agent->setDestination(target->position());
    // Heading for the marker means the player was lost. Food is given up here, because a held
    // source would make onTriggerEnter ignore the arrival.
    if (target == lastPlayerPosition.get() && brain.eatingBehaviour.currentFoodSource)
        brain.eatingBehaviour.ExitEatBehaviour();
    // Arrivals and the motion lock both leave the agent stopped, so each chase step has to release
    // it.
    agent->setStopped(false);
    platform::Animator* anim = _animator.get();
    // No new turn is requested and the walk blend is left alone while a turn plays or a link is
    // crossed.
    if ((anim && anim->getBool("ZombieIsTurning")) || brain.offmeshBehaviour.isTraversing) return;
    const platform::SceneObject& self = brain.object();
    const float a = GetAngle(self.forward(), agent->desiredVelocity(), self.up());
    // The angle runs from the zombie's facing to the direction the agent wants to go. A nonzero
    // request starts a turn and skips the walk blend for this step.
    if (int turn = turnRequest(a, brain.Locomotion.ChaseAngleThreshold, brain.Locomotion.useTurnOnSpot)) {
        if (anim) anim->setInteger("ZombieTurn", turn);
        return;
    }
    easeWalkBlend(brain.Locomotion, anim, chaseAnimation, 5.0f, brain.world().time().delta());
}

}  // namespace Morvid
