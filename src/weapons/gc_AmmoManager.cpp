#include "weapons/gc_AmmoManager.h"

#include <string>

#include "platform/World.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"

namespace Corvane {

namespace {

template <class T>
T* hudRecord(platform::World& runtime, const char* name) {
    platform::SceneObject* o = runtime.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

void setAlpha(platform::Text* text, platform::Color colour, float alpha) {
    if (!text) return;
    colour.a = alpha;
    text->color = colour;
}

}  // namespace

void gc_AmmoManager::onCreate() {
    Instance.set(*this);
    Current = this;
    platform::World& rt = world();
    currentWeaponImage = hudRecord<platform::Image>(rt, "CurrentWeaponImage");
    currentWeaponCurrentAmmoText = hudRecord<platform::Text>(rt, "currentWeaponCurrentAmmoText");
    currentWeaponTotalAmmoText = hudRecord<platform::Text>(rt, "currentWeaponTotalAmmoText");
    WeaponHUD = hudRecord<platform::CanvasGroup>(rt, "WeaponHUD");
}

void gc_AmmoManager::onDestroy() {
    Instance.clear(*this);
    if (Current.get() == this) Current.reset();
}

void gc_AmmoManager::stopWeaponsOf(platform::SceneObject& player) {
    if (auto* motion = player.getComponentInChildren<WeaponProceduralCorvane>()) motion->setEnabled(false);
    if (auto* shooter = player.getComponentInChildren<WeaponShooter>()) shooter->setEnabled(false);
}

void gc_AmmoManager::Initialize(platform::Ref<platform::SceneObject> currentWeapon, platform::SpriteRef UIIcon) {
    platform::Text* magazineText = currentWeaponCurrentAmmoText.get();
    platform::Text* reserveText = currentWeaponTotalAmmoText.get();
    const platform::Color magazineColour = magazineText ? magazineText->color : platform::Color::white();
    const platform::Color reserveColour = reserveText ? reserveText->color : platform::Color::white();
    _currentWeapon = currentWeapon;
    if (platform::Image* image = currentWeaponImage.get()) image->sprite = std::move(UIIcon);
    if (platform::CanvasGroup* hud = WeaponHUD.get()) hud->setAlpha(1.0f);
    platform::SceneObject* weapon = currentWeapon.get();
    WeaponProceduralCorvane* motion = weapon ? weapon->getComponent<WeaponProceduralCorvane>() : nullptr;
    if (!motion) return;
    if (motion->weaponType == WeaponType::Shooter) {
        if (WeaponShooter* shooter = weapon->getComponent<WeaponShooter>()) {
            currentWeaponShooterProperties = platform::MemberRef<Shoot>(*shooter, shooter->shooterProperties);
            currentWeaponTotalAmmo = shooter->shooterProperties.totalAmmo;
            currentWeaponCapacity = shooter->shooterProperties.ammoCapacity;
            currentWeaponCurrentAmmo = shooter->shooterProperties.currentAmmo;
        }
        SetAmmoUI();
        setAlpha(magazineText, magazineColour, 1.0f);
        setAlpha(reserveText, reserveColour, 1.0f);
    } else if (motion->weaponType == WeaponType::Melee) {
        setAlpha(magazineText, magazineColour, 0.0f);
        setAlpha(reserveText, reserveColour, 0.0f);
    }
}

void gc_AmmoManager::SetAmmoUI() {
    if (platform::Text* t = currentWeaponCurrentAmmoText.get()) t->text = std::to_string(currentWeaponCurrentAmmo);
    if (platform::Text* t = currentWeaponTotalAmmoText.get()) t->text = std::to_string(currentWeaponTotalAmmo);
}

}  // namespace Corvane
