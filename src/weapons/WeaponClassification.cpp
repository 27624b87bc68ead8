#include "weapons/WeaponClassification.h"

namespace Corvane {

void WeaponClassification::InitializeOriginalValues() {
    if (hasSetPositions || !WeaponObject) return;
    originalWeaponPosition = WeaponObject->localPosition();
    originalWeaponRotation = WeaponObject->localEulerAngles();
    originalWeaponScale = WeaponObject->localScale();
    hasSetPositions = true;
}

}  // namespace Corvane
