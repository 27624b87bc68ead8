/*
 * Vector, quaternion, colour and scalar maths for the platform, with angles in degrees at the
 * interface and radians inside. Rotations are built from axis and angle, a facing direction or two
 * vectors, then combined by multiplication, where the right-hand factor acts first. Degenerate
 * input such as a near-zero vector mostly takes an explicit fallback instead of a division by
 * almost nothing. The scalar helpers at the end also serve the vector, quaternion and colour
 * blends.
 */
#include "platform/Math.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform {

Vec2 Vec2::normalized() const {
    float l = length();
    // Too short to have a reliable direction: the result is the zero vector, not a unit one, so
    // callers must allow for it.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
}
bool Vec2::operator==(Vec2 o) const {
    return std::fabs(x - o.x) < kVectorEpsilon && std::fabs(y - o.y) < kVectorEpsilon;
}

Vec3 Vec3::normalized() const {
    float l = length();
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
}
bool Vec3::operator==(Vec3 o) const {
    // Tolerance per component, so equality is not transitive: a == b and b == c do not prove a ==
    // c.
    return std::fabs(x - o.x) < kVectorEpsilon && std::fabs(y - o.y) < kVectorEpsilon &&
           std::fabs(z - o.z) < kVectorEpsilon;
}

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.length();
    // Returning the target itself makes the last step land exactly; the zero test also prevents 0
    // / 0 when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}
Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    float n2 = normal.sqrLength();
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length. For v (1, 2, 0) and normal
    // (0, 2, 0) the factor is 4 / 4, leaving (1, 0, 0).
    return v - normal * (dot(v, normal) / n2);
}
float angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.sqrLength() * to.sqrLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}
float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = angle(from, to);
    // Only the sign comes from the axis: from (0, 0, 1) to (1, 0, 0) the cross product is (0, 1,
    // 0), so about (0, 1, 0) the angle is +90, and about (0, -1, 0) it is -90.
    return dot(cross(from, to), axis) < 0 ? -a : a;
}
Vec3 clampLength(Vec3 v, float maxLength) {
    float l = v.length();
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

Quat Quat::euler(Vec3 d) {
    // Applied z, then x, then y: q = qy * qx * qz.
    Quat qx = angleAxis(d.x, Vec3::right());
    Quat qy = angleAxis(d.y, Vec3::up());
    Quat qz = angleAxis(d.z, Vec3::forward());
    return qy * qx * qz;
}
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}
Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    // When up is parallel to the view direction it cannot fix the roll, so world up stands in, or
    // right if the direction is itself nearly vertical.
    if (r.sqrLength() < 1e-12f) r = cross(std::fabs(f.y) < 0.999f ? Vec3::up() : Vec3::right(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that is large, since dividing by a small s would
    // magnify rounding. A half turn about y has trace -1 and m11 = 1, so the third branch gives s
    // = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
Quat Quat::fromTo(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float c = dot(a, b);
    if (c > 0.999999f) return identity();
    // Opposite vectors have a zero cross product and so no axis of their own; any perpendicular
    // will do, taken from right, or from up when a lies along x.
    if (c < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 axis = cross(a, b);
    // Normalizing (sin, 1 + cos) yields the half-angle form without trigonometry: at 90 degrees
    // both parts are 1 and become 0.7071, the sine and cosine of 45.
    Quat q{axis.x, axis.y, axis.z, 1.0f + c};
    return q.normalized();
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Tiny negative values round to 360 in float; fold them to 0.
    if (r > 359.9999f) r = 0.0f;
    return r;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of q = qy * qx * qz. Rotation matrix elements from the quaternion.
    Quat q = normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, col 2
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sx);
    float yaw, roll;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart; the other branch gives the whole turn to yaw and sets roll to 0.
    if (std::fabs(sx) < 0.99999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}
Vec3 Quat::operator*(Vec3 v) const {
    // Two cross products replace the full q * v * inverse product; this holds only for unit
    // quaternions.
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}
Quat Quat::inverse() const {
    float n = x * x + y * y + z * z + w * w;
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length too.
    if (n < 1e-20f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}
Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-20f) return identity();
    return {x / n, y / n, z / n, w / n};
}
// The absolute value is needed because q and -q are the same rotation. For unit quaternions the
// tolerance accepts differences up to about 0.16 degrees.
bool Quat::operator==(Quat o) const { return std::fabs(dot(*this, o)) > 1.0f - 1e-6f; }

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float angle(Quat a, Quat b) {
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // Negating b keeps the rotation but makes the blend take the shorter way round.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
}
Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches 0 and the weights below would divide by it; a
    // normalized lerp is practically the same there.
    if (d > 0.9995f) return lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}
Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    // angle reports 0 for tiny differences, so this both snaps to the target and avoids dividing
    // by zero below.
    if (a == 0.0f) return to;
    // The step becomes a fraction of the whole turn: 30 degrees out of 90 gives t = 1/3, and the
    // cap at 1 stops it at the target.
    return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

bool Color::operator==(Color o) const {
    return std::fabs(r - o.r) < kVectorEpsilon && std::fabs(g - o.g) < kVectorEpsilon &&
           std::fabs(b - o.b) < kVectorEpsilon && std::fabs(a - o.a) < kVectorEpsilon;
}
Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
int clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}
// floor, unlike fmod, wraps negatives upward: repeat(-30, 360) is -30 + 360 = 330. The clamp
// absorbs rounding at the ends.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
float deltaAngle(float current, float target) {
    // Gives the signed short way round: from 350 to 10 the difference -340 wraps to 20, and from
    // 10 to 350 it wraps to 340 and then becomes -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Follows a critically damped spring towards the target. The velocity is both input and output, so
// the caller must keep it between steps, one variable per smoothed value.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which keeps the motion stable for long steps.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}
bool approximately(float a, float b) {
    // Relative for ordinary values, so near 1000000 a gap just under 1 still passes; the tiny
    // absolute floor serves values close to zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f * 8);
}
// Zero counts as positive, so the result is never 0.
float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

static std::string oneDecimal(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}
std::string toString(Vec3 v) { return "(" + oneDecimal(v.x) + ", " + oneDecimal(v.y) + ", " + oneDecimal(v.z) + ")"; }
std::string toString(Vec2 v) { return "(" + oneDecimal(v.x) + ", " + oneDecimal(v.y) + ")"; }

std::string formatFloat(float v) {
    char buf[64];
    // to_chars picks the shortest text that reads back to the same float and ignores the locale;
    // it writes no terminator, hence the explicit end.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace platform
