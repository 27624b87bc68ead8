#pragma once
// WeaponInHands: the weapons as the player sees them. The weapons build on the player, so the
// player reaches the scene's ammunition manager (gc_AmmoManager, which implements this face and
// registers itself as Current at its creation) only through here.
//
// The awareness sensor reads the two flags and the magazine count every physics step; the death
// sequence stops the weapon motion and firearm among the player's children and then hides or
// drops the weapon in the hands.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class SceneObject;
}

namespace Corvane {

class WeaponInHands : public platform::Component {
public:
    // The scene's ammunition manager (the last one created); none once its object is destroyed.
    static inline platform::Ref<WeaponInHands> Current;

    virtual bool reloading() const = 0;
    virtual bool equipping() const = 0;
    // Magazine count of the weapon in the hands.
    virtual int magazine() const = 0;
    // The weapon in the hands, or null when unarmed.
    virtual platform::SceneObject* weaponInHands() const = 0;
    // The weapon in the hands is no longer held (it was dropped).
    virtual void letGoOfWeapon() = 0;
    // Disables the first weapon motion and the first firearm among `player`'s active children.
    virtual void stopWeaponsOf(platform::SceneObject& player) = 0;
};

}  // namespace Corvane
