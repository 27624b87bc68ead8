/*
 * Moves a weapon's pose between the live object, the preference store and this record, and hands
 * the starting ammunition to a firearm. Saving reads the live object; SetWeaponTransform only
 * fills the record's pose in use and leaves it to the caller to move the object. Because the store
 * keys contain WeaponName, the name must be final before a pose is saved or looked up.
 */
#include "weapons/WeaponClassification.h"

#include <string>

#include "platform/World.h"
#include "platform/store/Preferences.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

namespace {

// A store is returned only for a weapon that exists, so callers that got one may use WeaponObject
// without another check.
platform::Preferences* storeOf(const platform::Ref<platform::SceneObject>& weapon) {
    return weapon ? weapon->world().findService<platform::Preferences>() : nullptr;
}

// The three keys of one vector: prefix + "X_" + name and so on.
struct PoseKeys {
    std::string x, y, z;
    // For a weapon named "Rifle" the position keys are "PosX_Rifle", "PosY_Rifle" and
    // "PosZ_Rifle". Entries with the same name therefore share one stored pose.
    PoseKeys(const char* prefix, const std::string& name)
        : x(std::string(prefix) + "X_" + name),
          y(std::string(prefix) + "Y_" + name),
          z(std::string(prefix) + "Z_" + name) {}
    void write(platform::Preferences& store, platform::Vec3 v) const {
        store.setFloat(x, v.x);
        store.setFloat(y, v.y);
        store.setFloat(z, v.z);
    }
    platform::Vec3 read(const platform::Preferences& store) const {
        return {store.getFloat(x), store.getFloat(y), store.getFloat(z)};
    }
};

}  // namespace

void WeaponClassification::InitializeOriginalValues() {
    // A call without a weapon object leaves the flag unset, so a later call can still capture the
    // pose.
    if (hasSetPositions || !WeaponObject) return;
    originalWeaponPosition = WeaponObject->localPosition();
    originalWeaponRotation = WeaponObject->localEulerAngles();
    originalWeaponScale = WeaponObject->localScale();
    hasSetPositions = true;
}

void WeaponClassification::SaveWeaponTransform() {
    platform::Preferences* store = storeOf(WeaponObject);
    if (!store) return;
    PoseKeys("Pos", WeaponName).write(*store, WeaponObject->localPosition());
    PoseKeys("Rot", WeaponName).write(*store, WeaponObject->localEulerAngles());
    PoseKeys("Scale", WeaponName).write(*store, WeaponObject->localScale());
}

void WeaponClassification::SetWeaponTransform() {
    platform::Preferences* store = storeOf(WeaponObject);
    const PoseKeys position("Pos", WeaponName);
    if (store && store->hasKey(position.x)) {
        WeaponPosition = position.read(*store);
        WeaponRotation = PoseKeys("Rot", WeaponName).read(*store);
        WeaponScale = PoseKeys("Scale", WeaponName).read(*store);
        WeaponObject->world().log().info("WeaponRotation" + platform::toString(WeaponRotation));
        return;
    }
    // These values mean something only after InitializeOriginalValues has captured them, so that
    // call has to come first.
    WeaponPosition = originalWeaponPosition;
    WeaponRotation = originalWeaponRotation;
    WeaponScale = originalWeaponScale;
}

void WeaponClassification::SetAmmo() {
    WeaponShooter* shooter = WeaponObject ? WeaponObject->getComponent<WeaponShooter>() : nullptr;
    if (!shooter) return;
    shooter->shooterProperties.totalAmmo = Ammo;
    shooter->shooterProperties.ammoCapacity = Capacity;
    // With Capacity 15, a CurrentAmmo of 0 loads 15 shots and a CurrentAmmo of 7 loads 7.
    shooter->shooterProperties.currentAmmo = CurrentAmmo == 0 ? Capacity : CurrentAmmo;
}

}  // namespace Corvane
