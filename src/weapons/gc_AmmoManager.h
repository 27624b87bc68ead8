#pragma once
// gc_AmmoManager: the scene's single ammunition and weapon-HUD manager, reached through
// Instance. It holds the weapon in the hands, its magazine and reserve counts, and the blocking
// flags that coordinate reloading, equipping and throwing; other subsystems read the current
// weapon, its magazine count and the flags. The counts change only when code sets them.
//
// Lifecycle: onCreate registers Instance (the last one created is the scene's);
// onDestroy clears it.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"

namespace Corvane {

class gc_AmmoManager : public platform::Component {
public:
    platform::Ref<platform::SceneObject> _currentWeapon;  // firearm or melee; none when unarmed
    int currentWeaponCurrentAmmo = 0;  // magazine count of the weapon in the hands
    int currentWeaponCapacity = 0;
    int currentWeaponTotalAmmo = 0;    // reserve
    static inline platform::SceneInstance<gc_AmmoManager> Instance;
    bool isReloading = false;  // a reload motion is running
    bool isEquipping = false;  // a put-away or take-out motion is running
    bool isThrowing = false;   // a throw is running

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(gc_AmmoManager) {
        FIELD(_currentWeapon);
        FIELD(currentWeaponCurrentAmmo);
        FIELD(currentWeaponCapacity);
        FIELD(currentWeaponTotalAmmo);
        FIELD(isReloading, platform::kRuntime);
        FIELD(isEquipping, platform::kRuntime);
        FIELD(isThrowing, platform::kRuntime);
    }
};

}  // namespace Corvane
