#pragma once
// The one seeded generator (xoshiro256**). All game randomness goes through it, so a run with the
// same seed repeats exactly.
#include <cstdint>

#include "platform/Math.h"

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    float value();                      // [0, 1)
    float range(float min, float max);  // both ends inclusive
    int range(int min, int max);        // max excluded; min when max <= min
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();

private:
    std::uint64_t s_[4]{};
};

}  // namespace platform
