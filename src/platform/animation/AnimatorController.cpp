#include "platform/animation/AnimatorController.h"

namespace platform {

const AnimatorState* AnimatorControllerData::findState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorControllerData::findParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

}  // namespace platform
