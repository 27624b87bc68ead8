#pragma once
// The character capsule controller: moves its object with collide-and-slide, reports grounded.
//
// - move(displacement) sweeps the capsule through the static and dynamic world and slides along
//   what it hits; grounded is from the last move. The object's transform follows at once.
// - setHeight changes the height at once (no blend); the capsule stays centred on `center`.
// - Disabled (component disabled): move() does nothing, grounded keeps its last value and the
//   velocity reads zero.
// - Teleporting the object (setPosition) moves the capsule with it.
// - It counts as a collider for queries and trigger contacts (its object receives them).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {

class CharacterCapsule : public Component {
public:
    float height = 2.0f;
    float radius = 0.5f;
    Vec3 center{0, 1, 0};
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;   // metres
    float skinWidth = 0.02f;

    enum CollisionFlags : unsigned { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };
    unsigned move(Vec3 displacement);
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const;  // displacement of the last move / that frame's delta
    void setHeight(float h);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void* physicsHandle = nullptr;

    PLATFORM_TYPE(CharacterCapsule) {
        FIELD(height);
        FIELD(radius);
        FIELD(center);
        FIELD(slopeLimit);
        FIELD(stepOffset);
        FIELD(skinWidth);
    }

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    Vec3 velocity_;
};

}  // namespace platform
