#pragma once
// How a door moves: a named clip, a world position blend, a world rotation blend, or both blends.
#include <cstdint>

#include "platform/Reflection.h"

namespace Corvane {

enum class DoorActionType : std::int32_t {
    Animation = 0,
    LerpPosition = 1,
    LerpRotation = 2,
    LerpPositionRotation = 3
};

}  // namespace Corvane

PLATFORM_ENUM_NAMES(Corvane::DoorActionType, {"Animation", 0}, {"LerpPosition", 1}, {"LerpRotation", 2},
                    {"LerpPositionRotation", 3});
