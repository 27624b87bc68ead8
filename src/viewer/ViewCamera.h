#pragma once
// Where the viewer looks from: the scene's main camera (the player's view, with its field of
// view), a free-fly camera the viewer owns, and the minimap's orthographic camera.
#include "platform/Math.h"
#include "viewer/Mat4.h"

namespace platform {
class Camera;
class Runtime;
}  // namespace platform

namespace viewer {

// The view-projection of a runtime camera on a target of the given aspect ratio.
Mat4 cameraMatrix(const platform::Camera& camera, float aspect);

// The first active, enabled orthographic camera that is not the main camera (the minimap), or
// null while there is none.
const platform::Camera* minimapCamera(platform::Runtime& runtime);

// A camera of the viewer's own, moved by the keyboard and turned by the mouse while on.
struct FreeFlyCamera {
    platform::Vec3 position{0, 5, -10};
    float yaw = 0, pitch = 20;  // degrees; yaw 0 looks along +Z
    float fieldOfView = 60;
    float speed = 8;  // metres per second

    platform::Quat rotation() const;
    // move: (right, up, forward) in -1..1 each; fast multiplies the speed by 4.
    void fly(platform::Vec3 move, bool fast, float seconds);
    void turn(float dyawDegrees, float dpitchDegrees);
    // Starts where a runtime camera is.
    void placeAt(platform::Vec3 p, platform::Quat q);
    Mat4 matrix(float aspect) const;
};

}  // namespace viewer
