/*
 * Keeps keys in time order and interpolates between the two that surround a time. Evaluation
 * relies on that order, so code that edits keys directly must call sortKeys afterwards.
 */
#include "platform/Curve.h"

#include <algorithm>

namespace platform {

Curve::Curve(std::initializer_list<CurveKey> k) : keys(k) { sortKeys(); }

void Curve::addKey(float time, float value) {
    keys.push_back({time, value});
    sortKeys();
}

void Curve::sortKeys() {
    // Stable, so keys with equal times stay in the order they were added.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The end checks above leave t strictly inside the range, so both this key and the one before
    // it exist.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights; tangents are scaled by dt because s runs from 0 to 1. With flat keys (0, 0)
    // and (2, 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool Curve::operator==(const Curve& o) const {
    if (keys.size() != o.keys.size()) return false;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].time != o.keys[i].time || keys[i].value != o.keys[i].value ||
            keys[i].inTangent != o.keys[i].inTangent || keys[i].outTangent != o.keys[i].outTangent)
            return false;
    return true;
}

}  // namespace platform
