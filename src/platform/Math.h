#pragma once
// Vectors, quaternions, colours and the small numeric helpers the game logic relies on.
//
// Conventions (fixed here once, the game code depends on them):
// - Axes: x right, y up, z forward (left-handed). Yaw +90 degrees turns forward into right.
// - Euler angles are degrees (pitch x, yaw y, roll z). A rotation built from Euler angles applies
//   z first, then x, then y, so yaw is the outermost rotation.
// - Euler angles read back from a rotation are each in [0, 360).
// - Two vectors are equal when every component differs by less than kVectorEpsilon (1e-5).
// - lerp clamps its fraction to [0, 1]; clamp tests the lower bound first.
#include <cmath>
#include <string>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kVectorEpsilon = 1e-5f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    float length() const { return std::sqrt(x * x + y * y); }
    float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const;
    bool operator==(Vec2 o) const;
    bool operator!=(Vec2 o) const { return !(*this == o); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const;
    // Exact equality is rarely what game code wants; == uses kVectorEpsilon per component.
    bool operator==(Vec3 o) const;
    bool operator!=(Vec3 o) const { return !(*this == o); }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float distance(Vec3 a, Vec3 b);
Vec3 scale(Vec3 a, Vec3 b);  // component-wise product
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
// Unsigned angle in degrees; 0 when either vector is zero.
float angle(Vec3 from, Vec3 to);
// Unsigned angle signed by the side of `axis` the cross product points to.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 clampLength(Vec3 v, float maxLength);

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);
    static Quat euler(float pitch, float yaw, float roll) { return euler(Vec3{pitch, yaw, roll}); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromTo(Vec3 from, Vec3 to);
    Vec3 eulerAngles() const;  // each component in [0, 360)
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    Quat inverse() const;
    Quat normalized() const;
    bool operator==(Quat o) const;  // same rotation within a small tolerance
    bool operator!=(Quat o) const { return !(*this == o); }
};

float dot(Quat a, Quat b);
float angle(Quat a, Quat b);  // degrees between two rotations
// Normalised linear blend with t clamped to [0, 1].
Quat lerp(Quat a, Quat b, float t);
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    bool operator==(Color o) const;
    bool operator!=(Color o) const { return !(*this == o); }
};
Color lerp(Color a, Color b, float t);

// Scalars.
float clamp(float v, float lo, float hi);  // lower bound tested first, never reordered
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);
float deltaAngle(float current, float target);  // shortest signed difference in degrees
float lerpAngle(float a, float b, float t);
float smoothStep(float from, float to, float t);
// Critically damped smoothing (closed form), no speed limit.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);
bool approximately(float a, float b);
float sign(float v);  // 1 for v >= 0, else -1

// Text forms used in log lines: "(x, y, z)" with one decimal each.
std::string toString(Vec3 v);
std::string toString(Vec2 v);
// Shortest decimal text that reads back to the same 32-bit float ("0.1", "2", "1e-10").
std::string formatFloat(float v);

}  // namespace platform
