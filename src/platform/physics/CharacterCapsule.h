#pragma once
// The character capsule controller: moves its object with collide-and-slide, reports grounded.
//
// - move(displacement) sweeps the capsule (convex sweeps through the full world: level geometry,
//   solid colliders and bodies; triggers and layers the matrix turns off are passed through) and
//   slides along what it hits. The object's transform follows at once.
// - Grounded is from the last move: true when the move ended standing on a surface no steeper
//   than slopeLimit. Steeper surfaces are walls: the capsule slides along them and does not
//   climb them. Ledges up to stepOffset are stepped up while walking; walking down a slope or a
//   step keeps the capsule on the ground (it snaps down by up to stepOffset).
// - velocity() is the last move's displacement divided by Time::delta() of the moment the move
//   was made (the frame delta in a frame step, the fixed step in a physics step); zero when that
//   delta is zero.
// - setHeight changes the height at once (no blend), keeping `center`; height never goes below
//   twice the radius. A capsule left overlapping solid things (grown taller, teleported into a
//   wall) is pushed out at the start of its next move.
// - Disabled (component disabled or object inactive): move() does nothing and returns kNone,
//   grounded keeps its last value and velocity() reads zero. It then takes part in no contact.
// - Teleporting the object (setPosition) moves the capsule with it. A displacement that is not
//   finite is refused (no move, kNone).
// - It is a collider (solid, never a trigger): it shows in ray casts and sphere overlaps, raises
//   trigger contacts on the volumes it enters (its object receives them) and pushes bodies.
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/physics/Colliders.h"

namespace platform {

namespace physics_detail {
struct BulletWorld;
}  // namespace physics_detail

class CharacterCapsule : public Collider {
public:
    CharacterCapsule() { center = Vec3{0, 1, 0}; }

    float height = 2.0f;
    float radius = 0.5f;
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;   // metres
    float skinWidth = 0.02f;

    enum CollisionFlags : unsigned { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };
    // Returns the CollisionFlags of the surfaces touched during this move.
    unsigned move(Vec3 displacement);
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const;
    unsigned collisionFlags() const { return flags_; }
    void setHeight(float h);

    void onEnable() override;
    void onDisable() override;

    PLATFORM_TYPE(CharacterCapsule) {
        BASE(Collider);
        FIELD(height);
        FIELD(radius);
        FIELD(slopeLimit);
        FIELD(stepOffset);
        FIELD(skinWidth);
    }

private:
    friend struct physics_detail::BulletWorld;
    bool grounded_ = false;
    unsigned flags_ = kNone;
    Vec3 velocity_;
};

}  // namespace platform
