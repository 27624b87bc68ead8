#pragma once
// A small playable scene, built as a level would be (one creation batch): a floor, the HUD
// objects by their level names, the game-over screen, the scene-wide managers and (optionally)
// the player: a "Player"-tagged object with its capsule, the controller and a main camera child
// with its camera controller. The dialogue manager is created after the player, as in a level
// where it looks the player up at creation. Building it twice in one runtime is what a scene
// reload does.
#include <functional>
#include <string>
#include <vector>

#include "hud/GameOver.h"
#include "hud/gc_PlayerDialoguesManager.h"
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
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "support/HudObjects.h"
#include "support/StandardRuntime.h"
#include "weapons/gc_AmmoManager.h"

namespace testsupport {

class GameScene;

struct GameSceneOptions {
    bool player = true;
    platform::Vec3 playerPosition{0.0f, 0.05f, 0.0f};  // feet just above the floor
    bool capsule = true;
    bool cameraController = true;
    bool mobileRig = false;  // a "Mobile Controls Rig" canvas group the HUD hides on death
    // Runs on the player controller before any creation hook (designer values, a loaded save).
    std::function<void(Corvane::CorvaneFPSController&)> setupPlayer;
    // Adds more of the scene inside the same creation batch, after the player (so every object
    // exists before any creation hook runs).
    std::function<void(GameScene&)> addToScene;
};

// The HUD objects (hud, healthBar, damageBar, crosshair, the vignettes) come from HudObjects.
class GameScene : public HudObjects {
public:
    platform::Runtime rt{standardSettings()};
    GameSceneOptions options;

    platform::Ref<platform::SceneObject> player, camera, restartText;
    platform::Ref<platform::CharacterCapsule> capsule;
    platform::Ref<Corvane::CorvaneFPSController> controller;
    platform::Ref<platform::CanvasGroup> mobileRig, gameOverUi;
    platform::Ref<Corvane::gc_StateManager> hub;
    platform::Ref<Corvane::gc_AmmoManager> ammo;
    platform::Ref<Corvane::Inventory> inventory;
    platform::Ref<Corvane::PowerupsManager> powerups;
    platform::Ref<Corvane::gc_PlayerHealthManager> display;
    platform::Ref<Corvane::GameOver> gameOver;
    platform::Ref<Corvane::gc_PlayerDialoguesManager> dialogues;

    explicit GameScene(GameSceneOptions o = {}) : options(std::move(o)) {
        rt.log().setCapture(true);
        // Floor: top face at y = 0.
        if (auto* physics = rt.findService<platform::PhysicsWorld>())
            physics->addStaticBox({0, -0.5f, 0}, {40, 0.5f, 40}, {});
        build();
    }

    void build() {
        using namespace platform;
        rt.beginBatch();
        HudObjects::operator=(createHudObjects(rt));
        if (options.mobileRig) mobileRig = &rt.createObject("Mobile Controls Rig").addComponent<CanvasGroup>();
        SceneObject& screen = rt.createObject("GameOver");
        gameOverUi = &screen.addComponent<CanvasGroup>();
        SceneObject& prompt = rt.createObject("RestartText", &screen);
        prompt.addComponent<Text>().text = "Press any key to restart";
        restartText = &prompt;

        SceneObject& managers = rt.createObject("Managers");
        hub = &managers.addComponent<Corvane::gc_StateManager>();
        ammo = &managers.addComponent<Corvane::gc_AmmoManager>();
        inventory = &managers.addComponent<Corvane::Inventory>();
        powerups = &managers.addComponent<Corvane::PowerupsManager>();
        display = &managers.addComponent<Corvane::gc_PlayerHealthManager>();
        gameOver = &managers.addComponent<Corvane::GameOver>();
        if (options.player) buildPlayer();
        if (options.addToScene) options.addToScene(*this);
        dialogues = &managers.addComponent<Corvane::gc_PlayerDialoguesManager>();
        rt.endBatch();
    }

    platform::Input& input() { return rt.service<platform::Input>(); }
    platform::ScriptedInputSource& keys() { return platform::InputHost::source(input()); }
    platform::Audio& audio() { return rt.service<platform::Audio>(); }

    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) rt.tick(seconds);
    }
    // Whole frames covering `seconds`.
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }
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

private:
    void buildPlayer() {
        using namespace platform;
        SceneObject& p = rt.createObject("Player");
        p.setTag("Player");
        p.setPosition(options.playerPosition);
        player = &p;
        if (options.capsule) capsule = &p.addComponent<CharacterCapsule>();
        SceneObject& cam = rt.createObject("Main Camera", &p);
        cam.setTag("MainCamera");
        cam.setLocalPosition({0, 1.6f, 0});
        if (options.cameraController) cam.addComponent<Corvane::CameraController>();
        camera = &cam;
        auto& c = p.addComponent<Corvane::CorvaneFPSController>();
        if (options.setupPlayer) options.setupPlayer(c);
        controller = &c;
    }
};

}  // namespace testsupport
