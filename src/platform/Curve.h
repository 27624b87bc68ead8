#pragma once
// A keyframed curve evaluated at a time.
//
// Between two keys the value follows a cubic Hermite segment with the keys' tangents (zero unless
// given, which makes every key a flat turning point); outside the keys the curve holds the first
// or last value; an empty curve is 0 everywhere.
#include <vector>

namespace platform {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys);
    std::vector<CurveKey> keys;  // kept sorted by time by addKey; level data is sorted on load
    void addKey(float time, float value);
    void sortKeys();
    float evaluate(float time) const;
    bool empty() const { return keys.empty(); }
    float duration() const { return keys.empty() ? 0.0f : keys.back().time - keys.front().time; }
    bool operator==(const Curve& o) const;
};

}  // namespace platform
