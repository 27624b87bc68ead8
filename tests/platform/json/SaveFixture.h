#pragma once
// A record shaped like the player's saved record (five public members, a nested list of weapon
// slots and one of throwables, plus fields that are never saved) and a small scene that fills
// it; shared by the serializer tests and the save benchmark.
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace savetest {

using namespace ::platform;

enum class SlotType { Shooter = 0, Melee = 1, Throwable = 2, ThrowableItem = 3 };

// A thrown weapon's component; the throwable record refers to it.
struct ThrowableWeapon : Component {
    std::string ItemName;
    PLATFORM_TYPE(ThrowableWeapon) { FIELD(ItemName); }
};

// Shaped like a weapon slot record: public fields in save order, one private designer flag.
struct SlotRecord {
    Ref<SceneObject> WeaponObject;
    SlotType WeaponType = SlotType::Shooter;
    int Ammo = 0;
    int Capacity = 0;
    int CurrentAmmo = 0;
    std::string WeaponName;
    SpriteRef UIIcon;
    int Weapon_ID = 0;
    Vec3 WeaponPosition;
    Vec3 WeaponRotation;
    Vec3 WeaponScale = Vec3::one();
    Vec3 originalWeaponPosition;
    Vec3 originalWeaponRotation;
    Vec3 originalWeaponScale = Vec3::one();
    bool hasSetPositions = false;
    PLATFORM_TYPE(SlotRecord) {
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
        FIELD(hasSetPositions, kPrivate);
    }
};

struct ItemRecord {
    std::string ItemName;
    Ref<ThrowableWeapon> Throwable;
    Ref<SceneObject> _ThrowableItem;
    float _ThrowForce = 10.0f;
    int _ItemQuantity = 1;
    SpriteRef _ItemIcon;
    bool AddToInventory = true;
    PLATFORM_TYPE(ItemRecord) {
        FIELD(ItemName);
        FIELD(Throwable);
        FIELD(_ThrowableItem);
        FIELD(_ThrowForce);
        FIELD(_ItemQuantity);
        FIELD(_ItemIcon);
        FIELD(AddToInventory);
    }
};

// Shaped like the player's saver: five public members, then fields that are never saved.
struct Saver : Component {
    std::string SlotKey;
    int PlayerCurrentHealth = 100;
    Vec3 PlayerPosition;
    std::vector<SlotRecord> PlayerWeapons;
    std::vector<ItemRecord> PlayerThrowables;
    bool InvokeOnResumeEvent = false;
    Ref<Component> _saveComponentsHelper;
    float resumeTimer = 0.0f;
    Curve fadeCurve;
    PLATFORM_TYPE(Saver) {
        FIELD(SlotKey);
        FIELD(PlayerCurrentHealth);
        FIELD(PlayerPosition);
        FIELD(PlayerWeapons);
        FIELD(PlayerThrowables);
        FIELD(InvokeOnResumeEvent, kPrivate);
        FIELD(_saveComponentsHelper, kPrivate);
        FIELD(resumeTimer, kRuntime);
        FIELD(fadeCurve);
    }
};

struct OneFloat {
    float value = 0.0f;
    PLATFORM_TYPE(OneFloat) { FIELD(value); }
};

}  // namespace savetest

PLATFORM_ENUM_NAMES(savetest::SlotType, {"Shooter", 0}, {"Melee", 1}, {"Throwable", 2}, {"ThrowableItem", 3});

namespace savetest {

// A player with two weapons and a grenade, a grenade template and two icons.
struct SaveScene {
    Runtime runtime;
    SceneObject& player = runtime.createObject("Player");
    SceneObject& weapons = runtime.createObject("Weapons", &player);
    SceneObject& pistol = runtime.createObject("Pistol", &weapons);
    SceneObject& knife = runtime.createObject("Knife", &weapons);
    SceneObject& grenade = runtime.createObject("Grenade", &weapons);
    SceneObject& grenadeItem = runtime.createObject("Grenade Item", &runtime.levelTemplates());
    ThrowableWeapon& thrown = grenade.addComponent<ThrowableWeapon>();
    Saver& saver = player.addComponent<Saver>();
    std::shared_ptr<Sprite> pistolIcon = sprite("PistolIcon");
    std::shared_ptr<Sprite> grenadeIcon = sprite("GrenadeIcon");

    SaveScene() {
        saver.SlotKey = "Slot1";
        saver.PlayerCurrentHealth = 87;
        saver.PlayerPosition = {1.5f, 0.1f, -20.0f};
        SlotRecord p;
        p.WeaponObject = &pistol;
        p.Ammo = 60;
        p.Capacity = 12;
        p.CurrentAmmo = 7;
        p.WeaponName = "Pistol";
        p.UIIcon = pistolIcon;
        p.WeaponPosition = {0.25f, -0.3f, 0.5f};
        p.WeaponRotation = {0.0f, 90.0f, 0.0f};
        p.hasSetPositions = true;
        SlotRecord k;
        k.WeaponObject = &knife;
        k.WeaponType = SlotType::Melee;
        k.WeaponName = "Knife";
        k.Weapon_ID = 1;
        k.originalWeaponPosition = {0.0f, -1.0f, 1e-10f};
        saver.PlayerWeapons = {p, k};
        ItemRecord g;
        g.ItemName = "Grenade";
        g.Throwable = &thrown;
        g._ThrowableItem = &grenadeItem;
        g._ThrowForce = 12.5f;
        g._ItemQuantity = 3;
        g._ItemIcon = grenadeIcon;
        saver.PlayerThrowables = {g};
        saver.InvokeOnResumeEvent = true;
        saver._saveComponentsHelper = &thrown;
        saver.resumeTimer = 3.0f;
    }
    std::shared_ptr<Sprite> sprite(const char* name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        runtime.assets().add(Sprite::kAssetKind, s);
        return s;
    }
};

}  // namespace savetest
