/*
 * Matrices for column vectors: the view matrix takes world points to eye space and a projection
 * takes those to clip space, so projection * view applies the view first.
 */
#include "viewer/Mat4.h"

#include <cmath>

namespace viewer {

using platform::Vec3;

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

// There is no test for w: under a perspective matrix, points in the camera's own plane have w = 0,
// and points behind it come out mirrored.
Vec3 Mat4::project(Vec3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    return {x / w, y / w, z / w};
}

// The rows are the camera's axes, and the last column moves its position to the origin. For an
// unrotated camera at (0,0,-10), the world origin lands at z = -10, ten units ahead.
Mat4 viewMatrix(Vec3 position, platform::Quat rotation) {
    const Vec3 r = rotation * Vec3::right(), u = rotation * Vec3::up(), f = rotation * Vec3::forward();
    Mat4 v;
    const Vec3 rows[3] = {r, u, f * -1.0f};  // the runtime's forward is GL's -Z
    for (int i = 0; i < 3; ++i) {
        v.at(i, 0) = rows[i].x;
        v.at(i, 1) = rows[i].y;
        v.at(i, 2) = rows[i].z;
        v.at(i, 3) = -platform::dot(rows[i], position);
    }
    return v;
}

Mat4 perspective(float fovY, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovY * 0.5f * platform::kDeg2Rad);
    Mat4 p;
    // The default is the identity, whose 1 in the corner would be added to w; here w must be -z
    // alone.
    p.m.fill(0);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    p.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    p.at(3, 2) = -1;
    return p;
}

// Keeps the identity's last row, so w stays 1 and distance does not shrink anything. A half height
// of 10 at aspect 1.5 shows x from -15 to 15.
Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    Mat4 p;
    p.at(0, 0) = 1.0f / (halfHeight * aspect);
    p.at(1, 1) = 1.0f / halfHeight;
    p.at(2, 2) = -2.0f / (farClip - nearClip);
    p.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return p;
}

}  // namespace viewer
