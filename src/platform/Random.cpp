/*
 * Turns one 64-bit seed into a repeatable stream of numbers. The float, integer and point helpers
 * draw from next(), which advances the shared four-word state, so adding or reordering calls
 * changes later results.
 */
#include "platform/Random.h"

namespace platform {

static std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void Random::reseed(std::uint64_t seed) {
    // splitmix advances seed by reference, so the four words come from different inputs and cannot
    // all be zero, a state next() could never leave.
    for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t Random::next() {
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216, just below 1.
float Random::value() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
    // 24 random bits mapped onto [0, 1] so both ends can come up.
    float t = static_cast<float>(next() >> 40) / 16777215.0f;
    return min + (max - min) * t;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widening first keeps max - min from overflowing int; range(0, 3) has span 3 and yields 0, 1
    // or 2.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

Vec3 Random::insideUnitSphere() {
    // Points outside the ball are redrawn, which keeps the spread even but makes the number of
    // draws vary.
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

}  // namespace platform
