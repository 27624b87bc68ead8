#pragma once
// The shop's design data: the weapons it sells, their upgradable attributes and their upgrade
// levels. Every level lists one entry per attribute, in the attributes' order (positions carry
// the attribute type over and pick values; names find the preview value).
#include <string>
#include <vector>

#include "SharedTypes.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace Corvane {

// One upgradable attribute of a weapon as the shop shows it. CurrentValue starts as the base
// value and is overwritten by the acquired levels.
struct UnitAttribute {
    std::string AttributeName;
    WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;
    float MaxValue = 100.0f;
    float MinValue = 1.0f;
    float CurrentValue = 20.0f;

    PLATFORM_TYPE(UnitAttribute) {
        FIELD(AttributeName);
        FIELD(weaponUpgradesTypes);
        FIELD(MaxValue);
        FIELD(MinValue);
        FIELD(CurrentValue);
    }
};

// One attribute's new absolute value in one level; its type is copied from the attribute at the
// same position when the shop starts.
struct AttributeUpgrade {
    std::string AttributeName;
    int UpgradeValue = 0;
    WeaponUpgradesTypes weaponUpgradesTypes = WeaponUpgradesTypes::ShootRange;

    PLATFORM_TYPE(AttributeUpgrade) {
        FIELD(AttributeName);
        FIELD(UpgradeValue);
        FIELD(weaponUpgradesTypes);
    }
};

// One upgrade level of a weapon.
struct AllAttributesCommonUpgrade {
    std::vector<Corvane::AttributeUpgrade> AttributeUpgrade;
    int price = 0;
    bool UpgradeAcquired = false;  // run-time copy of the stored flag

    PLATFORM_TYPE(AllAttributesCommonUpgrade) {
        FIELD(AttributeUpgrade);
        FIELD(price);
        FIELD(UpgradeAcquired);
    }
};

// One weapon of the shop. WeaponName must be the slot's WeaponName in the levels: it prefixes
// every stored key.
struct AttributesDefinition {
    std::string WeaponName;
    platform::Ref<platform::SceneObject> WeaponMesh;  // display model; the spawned copy once shown
    platform::Vec3 WeaponMeshScale = platform::Vec3::one();
    std::vector<UnitAttribute> AllAttributes;
    std::vector<AllAttributesCommonUpgrade> AttributeUpgrades;  // in level order

    PLATFORM_TYPE(AttributesDefinition) {
        FIELD(WeaponName);
        FIELD(WeaponMesh);
        FIELD(WeaponMeshScale);
        FIELD(AllAttributes);
        FIELD(AttributeUpgrades);
    }
};

}  // namespace Corvane
