#pragma once
// WeaponClassification: one entry of the player's weapon slots.
//
// Its public fields, in this order, are members of the saved player record (which ends at
// originalWeaponScale): adding, removing or reordering one changes the save format.
// hasSetPositions is private and never saved.
//
// The weapon slots keep the entries as plain values that the save can copy. Only
// InitializeOriginalValues writes the original pose: once captured it is never captured again,
// so a copy that changes the originals (a save writing zeros) must never be written back into
// the live list, or every later SetWeaponTransform without a stored pose falls back to zeros.
//
// The stored pose: nine float preference keys "PosX_", "PosY_", "PosZ_", "RotX_", "RotY_",
// "RotZ_", "ScaleX_", "ScaleY_", "ScaleZ_" followed by WeaponName; the presence of "PosX_" + name
// alone decides whether the stored set is used.
#include <cstdint>
#include <string>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace platform {
class Preferences;
class Log;
}

namespace Corvane {

// Declared for item classification; nothing depends on it yet.
enum class ItemTypes : std::int32_t { Guns = 0, Pickups = 1 };

struct WeaponClassification {
    platform::Ref<platform::SceneObject> WeaponObject;  // the weapon object in the player's rig
    Corvane::WeaponType WeaponType = Corvane::WeaponType::Shooter;
    int Ammo = 100;       // reserve shots at start
    int Capacity = 15;    // magazine size
    int CurrentAmmo = 0;  // magazine at start; 0 means a full magazine
    std::string WeaponName;
    platform::SpriteRef UIIcon;
    int Weapon_ID = 0;  // index of the entry in the list
    platform::Vec3 WeaponPosition;  // the pose in use: local position,
    platform::Vec3 WeaponRotation;  // local Euler angles (degrees),
    platform::Vec3 WeaponScale;     // local scale
    platform::Vec3 originalWeaponPosition;  // the pose the weapon had in the scene when first seen
    platform::Vec3 originalWeaponRotation;
    platform::Vec3 originalWeaponScale;

    // Once per record: captures the weapon object's current local pose as the original one.
    void InitializeOriginalValues();
    bool positionsCaptured() const { return hasSetPositions; }
    // Writes the weapon object's current local pose to the nine preference keys.
    void SaveWeaponTransform();
    // The pose in use: the stored one (logging "WeaponRotation(x, y, z)") when "PosX_" + name is
    // stored, else the original one.
    void SetWeaponTransform();
    // A firearm's Shoot record takes Ammo, Capacity and CurrentAmmo (0: a full magazine); a
    // melee weapon is left alone.
    void SetAmmo();

    PLATFORM_TYPE(WeaponClassification) {
        FIELD(WeaponObject);
        FIELD(WeaponType);
        FIELD(Ammo);
        FIELD(Capacity);
        FIELD(CurrentAmmo);
        FIELD(WeaponName);
        FIELD(UIIcon);
        FIELD(Weapon_ID);
        FIELD(WeaponPosition);
        FIELD(WeaponRotation);
        FIELD(WeaponScale);
        FIELD(originalWeaponPosition);
        FIELD(originalWeaponRotation);
        FIELD(originalWeaponScale);
    }

private:
    bool hasSetPositions = false;
};

}  // namespace Corvane

PLATFORM_ENUM_NAMES(Corvane::ItemTypes, {"Guns", 0}, {"Pickups", 1});
