#pragma once
// WeaponThrowable: a first-person throwing arm (inactive except while throwing).
//
// Today it carries its designer fields so that a Throwables entry can name it and a saved
// record can refer to it. The throw routine (Throw, ThrowRoutine) comes with the throwables;
// until then an arm throws nothing.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Corvane {

class WeaponThrowable : public platform::Component {
public:
    std::string ItemName;
    platform::Ref<platform::SceneObject> WeaponObject;
    platform::Ref<platform::SceneObject> ItemRenderer;  // the model held in the hand
    std::string throwAnimation = "Generic-Throw";
    float AnimationSpeed = 1.0f;
    float AnimationNormalizedTime = 0.5f;  // s from the start of the throw to the release
    bool isThrowing = false;

    PLATFORM_TYPE(WeaponThrowable) {
        FIELD(ItemName);
        FIELD(WeaponObject);
        FIELD(ItemRenderer);
        FIELD(throwAnimation);
        FIELD(AnimationSpeed);
        FIELD(AnimationNormalizedTime);
        FIELD(isThrowing, platform::kRuntime);
    }
};

}  // namespace Corvane
