#pragma once
// A small playable scene for the health, HUD, dialogue and game-over tests: the HUD objects by
// their level names, the scene-wide managers and (optionally) a player with its main camera.
// Building it twice in one runtime is what a scene reload does.
#include <functional>
#include <string>

#include "hud/GameOver.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "hud/gc_PlayerHealthManager.h"
#include "inventory/PowerupsManager.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "player/CameraController.h"
#include "player/CorvaneFPSController.h"
#include "support/HudObjects.h"
#include "support/StandardRuntime.h"

namespace hudtest {

using testsupport::kFrame;
using testsupport::makeClip;
using testsupport::standardSettings;

struct SceneOptions {
    bool player = true;
    bool mobileRig = false;
    // Runs on the player controller before any creation hook (designer values, a loaded save).
    std::function<void(Corvane::CorvaneFPSController&)> setupPlayer;
};

// The HUD objects (hud, healthBar, damageBar, crosshair, the vignettes) come from HudObjects.
class HudScene : public testsupport::HudObjects {
public:
    platform::Runtime rt{standardSettings()};
    SceneOptions options;

    platform::Ref<platform::CanvasGroup> mobileRig, gameOverUi;
    platform::Ref<platform::SceneObject> restartText, camera;
    platform::Ref<Corvane::gc_PlayerHealthManager> display;
    platform::Ref<Corvane::GameOver> gameOver;
    platform::Ref<Corvane::gc_PlayerDialoguesManager> dialogues;
    platform::Ref<Corvane::PowerupsManager> powerups;
    platform::Ref<Corvane::CorvaneFPSController> player;

    explicit HudScene(SceneOptions o = {}) : options(std::move(o)) {
        rt.log().setCapture(true);
        build();
    }

    void build() {
        using namespace platform;
        rt.beginBatch();
        HudObjects::operator=(testsupport::createHudObjects(rt));
        if (options.mobileRig) mobileRig = &rt.createObject("Mobile Controls Rig").addComponent<CanvasGroup>();
        SceneObject& screen = rt.createObject("GameOver");
        gameOverUi = &screen.addComponent<CanvasGroup>();
        SceneObject& prompt = rt.createObject("RestartText", &screen);
        prompt.addComponent<Text>().text = "Press any key to restart";
        restartText = &prompt;

        SceneObject& managers = rt.createObject("HudManagers");
        powerups = &managers.addComponent<Corvane::PowerupsManager>();
        display = &managers.addComponent<Corvane::gc_PlayerHealthManager>();
        gameOver = &managers.addComponent<Corvane::GameOver>();

        if (options.player) {
            SceneObject& p = rt.createObject("Player");
            p.setTag("Player");
            auto& controller = p.addComponent<Corvane::CorvaneFPSController>();
            SceneObject& cam = rt.createObject("Main Camera", &p);
            cam.setTag("MainCamera");
            cam.setLocalPosition({0.0f, 1.6f, 0.0f});
            cam.addComponent<Corvane::CameraController>();
            camera = &cam;
            if (options.setupPlayer) options.setupPlayer(controller);
            player = &controller;
        }
        // After the player, as in a level where the managers look the player up at creation.
        dialogues = &managers.addComponent<Corvane::gc_PlayerDialoguesManager>();
        rt.endBatch();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.tick(kFrame);
    }
    // Whole frames covering `seconds`.
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    platform::Audio& audio() { return rt.service<platform::Audio>(); }
    platform::Input& input() { return rt.service<platform::Input>(); }
};

}  // namespace hudtest
