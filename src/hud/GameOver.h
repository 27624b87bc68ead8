#pragma once
// The game-over screen: shown when the player dies, it fades in, shows the restart prompt after
// `RestartTextDelay` seconds (scaled time) and then reloads the active scene, by its build
// index, on any key or button press or a new touch.
//
// One per playable scene, reachable through `Instance` (none once its object is destroyed).
// Lifecycle:
// - onCreate: registers `Instance`; finds "RestartText" and "GameOver" and hides both (the
//   screen's canvas group alpha 0). Keep this component on an object other than those two: it
//   hides them, and a hidden object runs no frame steps or routines.
// - EnableGameOver (from the health HUD's DisableUI) runs once; `isGameOver` is never cleared
//   within the scene (the inventory stays closed while it is set).
// - onFrame: once the prompt shows, the first press restarts.
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"

namespace Corvane {

class GameOver : public platform::Component {
public:
    float RestartTextDelay = 4.0f;
    platform::Ref<platform::SceneObject> GameOverUI;   // "GameOver" (has a canvas group)
    platform::Ref<platform::SceneObject> RestartText;  // "RestartText"
    static inline platform::SceneInstance<GameOver> Instance;
    bool isGameOver = false;

    void EnableGameOver();
    // Timed routine: the screen's alpha blends toward 1 by the running time, for 1 s.
    platform::Routine ShowGameOverUI();
    void EnableRestartText();
    void RestartThisScene();

    bool canRestartNow() const { return canRestart; }

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

    PLATFORM_TYPE(GameOver) {
        FIELD(RestartTextDelay);
        FIELD(GameOverUI, platform::kRuntime);
        FIELD(RestartText, platform::kRuntime);
        FIELD(canRestart, platform::kPrivate | platform::kRuntime);
        FIELD(isGameOver, platform::kRuntime);
        OPERATION(EnableGameOver);
        OPERATION(RestartThisScene);
    }

private:
    bool canRestart = false;
};

}  // namespace Corvane
