/*
 * Builds view-projection matrices for the scene's cameras and for a free-fly camera, whose
 * direction is kept as yaw and pitch in degrees and turned into a rotation on demand.
 */
#include "viewer/ViewCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"

namespace viewer {

using platform::Vec3;

Mat4 cameraMatrix(const platform::Camera& c, float aspect) {
    const auto& o = c.object();
    // Keeps the depth range from collapsing: near 0 and far 0 become 0.01 and 0.11.
    float nearClip = std::max(0.01f, c.nearClip), farClip = std::max(nearClip + 0.1f, c.farClip);
    Mat4 p = c.orthographic ? orthographic(c.orthographicSize, aspect, nearClip, farClip)
                            : perspective(c.fieldOfView, aspect, nearClip, farClip);
    return p * viewMatrix(o.position(), o.rotation());
}

const platform::Camera* minimapCamera(platform::Runtime& runtime) {
    const platform::Camera* main = platform::Camera::main(runtime.world());
    for (auto* c : runtime.findObjectsOfType<platform::Camera>())
        if (c != main && c->orthographic && c->enabled()) return c;
    return nullptr;
}

platform::Quat FreeFlyCamera::rotation() const { return platform::Quat::euler(Vec3{pitch, yaw, 0}); }

void FreeFlyCamera::fly(Vec3 move, bool fast, float seconds) {
    platform::Quat q = rotation();
    // Sideways and forward follow the camera's rotation, while up is the world's, whatever the
    // pitch.
    Vec3 d = q * Vec3::right() * move.x + Vec3::up() * move.y + q * Vec3::forward() * move.z;
    position = position + d * (speed * (fast ? 4.0f : 1.0f) * seconds);
}

void FreeFlyCamera::turn(float dyaw, float dpitch) {
    yaw = std::fmod(yaw + dyaw, 360.0f);
    // Stops short of straight up and down, so the view cannot tip over.
    pitch = std::clamp(pitch + dpitch, -89.0f, 89.0f);
}

void FreeFlyCamera::placeAt(Vec3 p, platform::Quat q) {
    position = p;
    Vec3 e = q.eulerAngles();
    yaw = e.y;
    // An angle of 350 becomes -10; left at 350, the next turn would clamp it to 89.
    pitch = e.x > 180 ? e.x - 360 : e.x;
}

Mat4 FreeFlyCamera::matrix(float aspect) const {
    return perspective(fieldOfView, aspect, 0.1f, 2000.0f) * viewMatrix(position, rotation());
}

}  // namespace viewer
