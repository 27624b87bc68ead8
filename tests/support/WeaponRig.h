#pragma once
// A player carrying weapons, for the weapon tests and the benchmark. WeaponRig: the HUD objects
// (weapon HUD and crosshair included, the crosshair with its CrosshairProceduralCorvane), a
// "Player"-tagged object with a disabled controller (its input record is set by the test,
// nothing polls it) and the WeaponHandler, a "Main Camera" with a "Weapon Camera" under it
// holding the weapon objects, and the state hub and ammunition manager. addWeaponSlots and
// addCrosshairMotion give another scene (a walking player's) the same weapons. By default: two firearms ("Pistol", "Rifle") and a
// melee weapon ("Knife"), each with its own rest pose, parked offset and tilt, icon and equip
// sound, listed in the handler in that order.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SharedTypes.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/render/Camera.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "support/HudObjects.h"
#include "support/StandardRuntime.h"
#include "weapons/CrosshairProceduralCorvane.h"
#include "weapons/WeaponHandler.h"
#include "weapons/WeaponMelee.h"
#include "weapons/WeaponProceduralCorvane.h"
#include "weapons/WeaponShooter.h"
#include "weapons/gc_AmmoManager.h"

namespace testsupport {

struct WeaponDesign {
    std::string name;
    Corvane::WeaponType kind = Corvane::WeaponType::Shooter;
    platform::Vec3 position;  // rest pose in the rig (local)
    platform::Vec3 rotation;  // Euler degrees
    float equipDuration = 1.0f;
};

inline std::vector<WeaponDesign> threeWeapons() {
    using Corvane::WeaponType;
    return {{"Pistol", WeaponType::Shooter, {0.2f, -0.2f, 0.4f}, {0.0f, 0.0f, 0.0f}},
            {"Rifle", WeaponType::Shooter, {0.25f, -0.25f, 0.5f}, {0.0f, 5.0f, 0.0f}},
            {"Knife", WeaponType::Melee, {0.3f, -0.3f, 0.35f}, {10.0f, 0.0f, 0.0f}}};
}

inline const platform::Vec3 kParkOffset{0.0f, -0.3f, 0.0f};  // every rig weapon's parked offset
inline const platform::Vec3 kParkTilt{40.0f, 0.0f, 0.0f};    // and tilt

// Weapons in a player's rig: a "Weapon Camera" under the main camera holding one weapon object
// per design, and the player's WeaponHandler listing them in order. Made by addWeaponSlots.
struct WeaponSlots {
    platform::Ref<platform::SceneObject> weaponCamera;
    platform::Ref<Corvane::WeaponHandler> handler;
    std::vector<platform::Ref<platform::SceneObject>> weapons;
    std::vector<platform::SpriteRef> icons;
    std::vector<WeaponDesign> designs;

    // The handler entry a designer would write for weapon i (also what a pickup appends).
    Corvane::WeaponClassification entryFor(std::size_t i) const {
        Corvane::WeaponClassification e;
        e.WeaponObject = weapons[i];
        e.WeaponType = designs[i].kind;
        e.UIIcon = icons[i];
        return e;
    }
    // Adds a weapon object under the weapon camera (not to the handler's list).
    platform::SceneObject& addWeapon(platform::Runtime& rt, const WeaponDesign& design) {
        using namespace platform;
        SceneObject& w = rt.createObject(design.name, weaponCamera.get());
        w.setLocalPosition(design.position);
        w.setLocalEulerAngles(design.rotation);
        auto& motion = w.addComponent<Corvane::WeaponProceduralCorvane>();
        motion.weaponType = design.kind;
        motion._equipSway.equipDuration = design.equipDuration;
        motion._equipSway.equipPositionOffset = kParkOffset;
        motion._equipSway.equipRotationOffset = kParkTilt;
        const AudioClipRef sound = makeClip(design.name + " Equip", 0.3f);
        if (design.kind == Corvane::WeaponType::Melee) {
            w.addComponent<Corvane::WeaponMelee>().WeaponName = design.name;
            motion._equipSway.equipSound = sound;
        } else {
            auto& shooter = w.addComponent<Corvane::WeaponShooter>();
            shooter.WeaponName = design.name;
            shooter.weaponSoundProperties.equipSound = sound;
        }
        auto icon = std::make_shared<Sprite>();
        icon->name = design.name + " Icon";
        icons.push_back(icon);
        designs.push_back(design);
        weapons.emplace_back(&w);
        return w;
    }
    Corvane::WeaponProceduralCorvane& motion(std::size_t i) const {
        return *weapons[i]->getComponent<Corvane::WeaponProceduralCorvane>();
    }
    Corvane::WeaponShooter* shooter(std::size_t i) const { return weapons[i]->getComponent<Corvane::WeaponShooter>(); }
};

// Call after the player's controller is added, so the handler's frame step reads the input
// record the controller refreshed in the same frame.
inline WeaponSlots addWeaponSlots(platform::Runtime& rt, platform::SceneObject& player,
                                  platform::SceneObject& mainCamera, const std::vector<WeaponDesign>& designs) {
    WeaponSlots slots;
    platform::SceneObject& weaponCam = rt.createObject("Weapon Camera", &mainCamera);
    weaponCam.addComponent<platform::Camera>();
    slots.weaponCamera = &weaponCam;
    for (const WeaponDesign& design : designs) slots.addWeapon(rt, design);
    auto& handler = player.addComponent<Corvane::WeaponHandler>();
    for (std::size_t i = 0; i < slots.weapons.size(); ++i) handler.Weapons.push_back(slots.entryFor(i));
    slots.handler = &handler;
    return slots;
}

// Gives the HUD object "Crosshair" (a CanvasGroup) its 48 x 48 rect, an image and the motion.
inline Corvane::CrosshairProceduralCorvane& addCrosshairMotion(platform::SceneObject& crosshair) {
    crosshair.addComponent<platform::UiRect>().size = {48.0f, 48.0f};
    crosshair.addComponent<platform::Image>();
    return crosshair.addComponent<Corvane::CrosshairProceduralCorvane>();
}

class WeaponRig : public HudObjects, public WeaponSlots {
public:
    enum class Request { Next, Previous, ScrollUp, ScrollDown };

    platform::Runtime rt{standardSettings()};
    platform::Ref<platform::SceneObject> player;
    platform::Ref<Corvane::CorvaneFPSController> controller;
    platform::Ref<Corvane::gc_StateManager> hub;
    platform::Ref<Corvane::gc_AmmoManager> ammo;
    platform::Ref<Corvane::CrosshairProceduralCorvane> crosshairMotion;

    explicit WeaponRig(const std::vector<WeaponDesign>& weaponDesigns = threeWeapons()) {
        using namespace platform;
        rt.log().setCapture(true);
        HudObjects::operator=(createHudObjects(rt));
        SceneObject& p = rt.createObject("Player");
        p.setTag("Player");
        player = &p;
        auto& c = p.addComponent<Corvane::CorvaneFPSController>();
        c.setEnabled(false);
        controller = &c;
        SceneObject& cam = rt.createObject("Main Camera", &p);
        cam.setTag("MainCamera");
        cam.setLocalPosition({0.0f, 1.6f, 0.0f});
        cam.addComponent<Camera>();
        SceneObject& managers = rt.createObject("Managers");
        hub = &managers.addComponent<Corvane::gc_StateManager>();
        ammo = &managers.addComponent<Corvane::gc_AmmoManager>();
        WeaponSlots::operator=(addWeaponSlots(rt, p, cam, weaponDesigns));
        crosshairMotion = &addCrosshairMotion(crosshair->object());
    }

    Corvane::CorvaneFPSInputs& inputs() const { return controller->Inputs; }
    platform::Input& input() { return rt.service<platform::Input>(); }
    platform::ScriptedInputSource& keys() { return platform::InputHost::source(input()); }
    platform::Preferences& prefs() { return rt.service<platform::Preferences>(); }
    platform::Audio& audio() { return rt.service<platform::Audio>(); }

    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) rt.tick(seconds);
    }
    // Past the first take-out (registered at 0.2 s, taken out at 0.7 s for its equipDuration).
    void untilArmed() {
        const float duration = designs.empty() ? 0.0f : designs.front().equipDuration;
        frames(static_cast<int>((0.8 + duration) / kFrame) + 2);
    }
    // The index of the weapon in the hands, -1 when none is.
    int current() const {
        for (std::size_t i = 0; i < weapons.size(); ++i)
            if (ammo->_currentWeapon == weapons[i].get()) return static_cast<int>(i);
        return -1;
    }
    // One frame with the request present (a button pressed or the wheel turned), then released.
    void request(Request r) {
        switch (r) {
            case Request::Next: inputs().nextWeaponInput = true; break;
            case Request::Previous: inputs().previousWeaponInput = true; break;
            case Request::ScrollUp: keys().setAxis("Mouse ScrollWheel", 1.0f); break;
            case Request::ScrollDown: keys().setAxis("Mouse ScrollWheel", -1.0f); break;
        }
        rt.tick(kFrame);
        inputs().nextWeaponInput = false;
        inputs().previousWeaponInput = false;
        keys().setAxis("Mouse ScrollWheel", 0.0f);
    }
    // A whole switch: the request, then the old weapon's put-away and the new one's take-out.
    void switchAndSettle(Request r) {
        request(r);
        float longest = 0.0f;
        for (const WeaponDesign& design : designs) longest = std::max(longest, design.equipDuration);
        frames(static_cast<int>((2.0f * longest + 0.2f) / kFrame));
    }
    // Equip sounds played so far for weapon i (on its source or at a point).
    int equipSounds(std::size_t i) const {
        int n = 0;
        for (const auto& e : rt.service<platform::Audio>().events())
            if (e.clip == designs[i].name + " Equip" && e.kind != platform::AudioEvent::Kind::Stop) ++n;
        return n;
    }
};

}  // namespace testsupport
