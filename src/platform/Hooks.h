#pragma once
// Which per-step hooks a component type overrides; the runtime calls only those.
#include <cstdint>

namespace platform {

enum HookBits : std::uint8_t { kHookFrame = 1, kHookPhysics = 2, kHookAfterUpdate = 4, kHookAll = 7 };

// Defined in Component.h: the hook mask of a component type.
template <class T>
constexpr std::uint8_t hookBitsOf();

}  // namespace platform
