#pragma once
// ShellCollision: a shell casing that falls free. It is held (kinematic) for its first 0.2 s
// so it leaves the ejection port with the weapon, then simulated; the first time it touches
// anything but another casing it leaves its parent, keeping its world pose.
//
// Lifecycle: onStart launches the 0.2 s release routine (the object's Rigidbody; without one the
// release does nothing); onCollisionEnter detaches. ApplyForce is not called by the game.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"

namespace Corvane {

class ShellCollision : public platform::Component {
public:
    void onStart() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    // A continuous push of 1 along the casing's own right axis; the arguments have no effect.
    void ApplyForce(platform::Vec3 point, float f);

    PLATFORM_TYPE(ShellCollision) {}

private:
    platform::Routine release();
};

}  // namespace Corvane
