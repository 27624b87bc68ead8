/*
 * Delivers melee damage to the component that fits the target's tag and reports where the hit
 * effect belongs. routeMeleeDamage chooses the component type, hand finds it and passes the damage
 * on, and headOf locates the effect for targets with a head bone.
 */
#include "weapons/MeleeRouting.h"

#include <string>

#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "weapons/HitTargets.h"

namespace Corvane {

namespace {

void warn(const platform::SceneObject& target, const std::string& what) {
    target.world().log().warning("Melee hit on \"" + target.path() + "\" (tagged \"" + target.tag() + "\"): " + what);
}

platform::SceneObject* headOf(platform::SceneObject& target) {
    auto* animator = target.getComponentInChildren<platform::Animator>();
    platform::SceneObject* head = animator ? animator->getBoneTransform(platform::HumanBone::Head) : nullptr;
    // The null returned here leaves effectAt empty while damaged stays true.
    if (!head) warn(target, "no animation controller with a head bone; no hit effect");
    return head;
}

// Hands the damage to the face T on the target; false (with a warning) when it has none.
template <class T>
bool hand(platform::SceneObject& target, int damage, const char* component) {
    T* face = target.getComponent<T>();
    if (!face) {
        warn(target, std::string("no ") + component + "; it takes no damage");
        return false;
    }
    face->takeHitDamage(damage);
    // True means the damage was handed over, not that the target lost health.
    return true;
}

}  // namespace

MeleeHit routeMeleeDamage(platform::SceneObject& target, int damage) {
    MeleeHit out;
    if (target.compareTag("MorvidZombie")) {
        // The assignment is also the condition, so headOf is not asked, and cannot add a second
        // warning, when the brain is missing.
        if ((out.damaged = hand<ZombieHitTarget>(target, damage, "zombie brain"))) out.effectAt = headOf(target);
    } else if (target.compareTag("Destructible")) {
        if ((out.damaged = hand<DestructibleHitTarget>(target, damage, "destructible prop"))) out.effectAt = &target;
    } else if (target.compareTag("ShooterAI")) {
        if ((out.damaged = hand<ShooterAIHitTarget>(target, damage, "combatant brain"))) out.effectAt = headOf(target);
    }
    // An unlisted tag arrives here with the defaults: no damage, no effect and no warning.
    return out;
}

}  // namespace Corvane
