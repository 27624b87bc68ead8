#pragma once
// The HUD objects the player's health and the health display look up by their level names:
// "HUD" with its "HealthSlider" and "DamageSlider" bars, "Crosshair", "ScreenVignett", a
// hidden "DamageVignett", and the weapon HUD the ammunition manager looks up: "WeaponHUD"
// (under "HUD") with "CurrentWeaponImage", "currentWeaponCurrentAmmoText" and
// "currentWeaponTotalAmmoText", created in that order.
#include "platform/Ref.h"
#include "platform/Runtime.h"
#include "platform/ui/Ui.h"

namespace testsupport {

struct HudObjects {
    platform::Ref<platform::CanvasGroup> hud, crosshair, screenVignett, damageVignett;
    platform::Ref<platform::Image> healthBar, damageBar;
    platform::Ref<platform::CanvasGroup> weaponHud;
    platform::Ref<platform::Image> currentWeaponImage;
    platform::Ref<platform::Text> currentAmmoText, totalAmmoText;
};

inline HudObjects createHudObjects(platform::Runtime& rt) {
    using namespace platform;
    HudObjects h;
    SceneObject& hudObject = rt.createObject("HUD");
    h.hud = &hudObject.addComponent<CanvasGroup>();
    h.healthBar = &rt.createObject("HealthSlider", &hudObject).addComponent<Image>();
    h.damageBar = &rt.createObject("DamageSlider", &hudObject).addComponent<Image>();
    h.crosshair = &rt.createObject("Crosshair").addComponent<CanvasGroup>();
    h.screenVignett = &rt.createObject("ScreenVignett").addComponent<CanvasGroup>();
    CanvasGroup& vignette = rt.createObject("DamageVignett").addComponent<CanvasGroup>();
    vignette.setAlpha(0.0f);
    h.damageVignett = &vignette;
    SceneObject& weaponHud = rt.createObject("WeaponHUD", &hudObject);
    h.weaponHud = &weaponHud.addComponent<CanvasGroup>();
    h.currentWeaponImage = &rt.createObject("CurrentWeaponImage", &weaponHud).addComponent<Image>();
    h.currentAmmoText = &rt.createObject("currentWeaponCurrentAmmoText", &weaponHud).addComponent<Text>();
    h.totalAmmoText = &rt.createObject("currentWeaponTotalAmmoText", &weaponHud).addComponent<Text>();
    return h;
}

}  // namespace testsupport
