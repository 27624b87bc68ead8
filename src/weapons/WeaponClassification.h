#pragma once
// WeaponClassification: one entry of the player's weapon slots.
//
// Its public fields, in this order, are members of the saved player record (which ends at
// originalWeaponScale): adding, removing or reordering one changes the save format.
// hasSetPositions is private and never saved.
//
// InitializeOriginalValues is complete. SaveWeaponTransform, SetWeaponTransform (the stored
// weapon pose) and SetAmmo (the firearm's Shoot record) come with the weapon slots.
#include <string>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Corvane {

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
