#pragma once
// A small playable scene for the player-core tests and the benchmark: a floor, the player object
// (tagged "Player", capsule, main camera child), the scene-wide managers and the HUD objects the
// player's health and display look up by name.
#include <functional>
#include <string>
#include <vector>

#include "hud/gc_PlayerHealthManager.h"
#include "inventory/Inventory.h"
#include "inventory/PowerupsManager.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "support/HudObjects.h"
#include "support/StandardRuntime.h"
#include "weapons/gc_AmmoManager.h"

namespace playertest {

using testsupport::kFrame;
using testsupport::makeClip;

struct SceneOptions {
    platform::Vec3 playerPosition{0.0f, 0.05f, 0.0f};  // feet just above the floor
    bool capsule = true;
    // Runs on the controller before its start-up step (designer values).
    std::function<void(Corvane::CorvaneFPSController&)> setup;
};

class PlayerScene {
public:
    platform::Runtime rt{settings()};
    platform::Ref<platform::SceneObject> player, camera;
    platform::Ref<platform::CharacterCapsule> capsule;
    platform::Ref<Corvane::CorvaneFPSController> controller;
    platform::Ref<Corvane::gc_StateManager> hub;
    platform::Ref<Corvane::gc_AmmoManager> ammo;
    platform::Ref<Corvane::Inventory> inventory;
    platform::Ref<Corvane::PowerupsManager> powerups;
    platform::Ref<Corvane::gc_PlayerHealthManager> display;

    explicit PlayerScene(SceneOptions options = {}) {
        using namespace platform;
        rt.log().setCapture(true);
        // Floor: top face at y = 0.
        if (auto* physics = rt.findService<PhysicsWorld>()) physics->addStaticBox({0, -0.5f, 0}, {40, 0.5f, 40}, {});

        testsupport::createHudObjects(rt);

        SceneObject& p = rt.createObject("Player");
        p.setTag("Player");
        p.setPosition(options.playerPosition);
        player = &p;
        if (options.capsule) capsule = &p.addComponent<CharacterCapsule>();
        SceneObject& cam = rt.createObject("Main Camera", &p);
        cam.setTag("MainCamera");
        cam.setLocalPosition({0, 1.6f, 0});
        camera = &cam;

        SceneObject& managers = rt.createObject("Managers");
        hub = &managers.addComponent<Corvane::gc_StateManager>();
        ammo = &managers.addComponent<Corvane::gc_AmmoManager>();
        inventory = &managers.addComponent<Corvane::Inventory>();
        powerups = &managers.addComponent<Corvane::PowerupsManager>();
        display = &managers.addComponent<Corvane::gc_PlayerHealthManager>();

        auto& c = p.addComponent<Corvane::CorvaneFPSController>();
        if (options.setup) options.setup(c);
        controller = &c;
    }

    static platform::RuntimeSettings settings() { return testsupport::standardSettings(); }

    platform::Input& input() { return rt.service<platform::Input>(); }
    platform::ScriptedInputSource& keys() { return platform::InputHost::source(input()); }
    platform::Audio& audio() { return rt.service<platform::Audio>(); }

    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) rt.tick(seconds);
    }
    // Ticks until the capsule reports grounded (at most `limit` frames); false if it never does.
    bool settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            rt.tick(kFrame);
            if (capsule && capsule->isGrounded() && controller->wasGrounded) return true;
        }
        return false;
    }
    // One-shot sounds played so far whose clip is `clip`.
    int plays(const std::string& clip) const {
        return rt.service<platform::Audio>().countOf(platform::AudioEvent::Kind::OneShot, clip);
    }
    std::vector<double> playTimes(const std::string& clip) const {
        std::vector<double> out;
        for (const auto& e : rt.service<platform::Audio>().events())
            if (e.kind == platform::AudioEvent::Kind::OneShot && e.clip == clip) out.push_back(e.time);
        return out;
    }
};

}  // namespace playertest
