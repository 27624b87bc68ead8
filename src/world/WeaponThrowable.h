#pragma once
// WeaponThrowable: a first-person throwing arm (inactive except while throwing): its designer
// fields, by which a Throwables entry names it and a saved record refers to it. It throws
// nothing on its own.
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
