#pragma once
// Cameras: headless records of what a camera would show. The main camera is the first active
// object tagged "MainCamera" (World::mainCamera); Camera::main finds its Camera component.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the vertical extent, world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int depth = 0;

    // The Camera of the main camera object, or null when there is none.
    static Camera* main(const World& world);

    // The world ray through a screen point (pixels, origin bottom-left) of a screen of the given
    // size: from the camera (perspective) or from the near plane (orthographic), direction unit
    // length. Used to pick 3D objects under a pointer.
    struct Ray {
        Vec3 origin, direction;
    };
    Ray screenPointToRay(Vec2 screen, float screenWidth, float screenHeight) const;

    PLATFORM_TYPE(Camera) {
        FIELD(fieldOfView);
        FIELD(orthographic);
        FIELD(orthographicSize);
        FIELD(nearClip);
        FIELD(farClip);
        FIELD(depth);
    }
};

}  // namespace platform
