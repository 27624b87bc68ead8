#pragma once
// A 4x4 matrix for drawing (column-major, as GL takes it) and the camera matrices of the
// runtime's left-handed world (+Z forward, +Y up) seen through GL's right-handed clip space.
#include <array>

#include "platform/Math.h"

namespace viewer {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }
    Mat4 operator*(const Mat4& o) const;
    // The point transformed and divided by w.
    platform::Vec3 project(platform::Vec3 p) const;
};

// World to eye space of a camera at `position` with `rotation` (GL eye space looks down -Z).
Mat4 viewMatrix(platform::Vec3 position, platform::Quat rotation);
// fovY in degrees.
Mat4 perspective(float fovY, float aspect, float nearClip, float farClip);
// halfHeight: half the vertical extent in world units.
Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);

}  // namespace viewer
