/*
 * Tracks a melee weapon's cooldown and decides frame by frame whether it may attack.
 */
#include "weapons/MeleeAttackProperties.h"

namespace Corvane {

void MeleeAttackProperties::Initialize() {
    canAttack = true;
    // A full timer makes the first canWeAttack take the ready branch.
    attackTimer = attackDelay;
}

void MeleeAttackProperties::canWeAttack(bool inventoryInput, bool isEquipping, float deltaTime) {
    if (inventoryInput) {
        canAttack = false;
        return;
    }
    if (attackTimer < attackDelay) {
        attackTimer += deltaTime;
        canAttack = false;
    } else {
        hasAttacked = false;
        canAttack = true;
    }
    // Comes last to override a finished cooldown; the timer still runs while equipping.
    if (isEquipping) canAttack = false;
}

}  // namespace Corvane
