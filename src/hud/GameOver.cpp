#include "hud/GameOver.h"

#include <string>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/level/Stats.h"
#include "platform/ui/Ui.h"

namespace Corvane {

using platform::CanvasGroup;
using platform::Routine;

void GameOver::onCreate() {
    Instance = this;
    if (auto* stats = runtime().findService<platform::Stats>()) stats->declare("restarts");
    RestartText = runtime().find("RestartText");
    if (RestartText)
        RestartText->setActive(false);
    else
        runtime().log().warning("GameOver: no object named \"RestartText\"");
    GameOverUI = runtime().find("GameOver");
    if (GameOverUI) {
        GameOverUI->setActive(false);
        if (CanvasGroup* group = GameOverUI->getComponent<CanvasGroup>()) group->setAlpha(0.0f);
    } else {
        runtime().log().warning("GameOver: no object named \"GameOver\"");
    }
}

void GameOver::EnableGameOver() {
    if (isGameOver) return;  // once per scene: no second fade or restart-text timer
    isGameOver = true;
    if (GameOverUI) GameOverUI->setActive(true);
    startRoutine(ShowGameOverUI());
    invoke("EnableRestartText", RestartTextDelay, [this] { EnableRestartText(); });
}

Routine GameOver::ShowGameOverUI() {
    platform::Runtime& runtime = this->runtime();
    float t = 0.0f;
    while (t < 1.0f) {
        if (!GameOverUI) co_return;
        if (CanvasGroup* group = GameOverUI->getComponent<CanvasGroup>())
            group->setAlpha(platform::lerp(group->alpha(), 1.0f, t));
        t += runtime.time().delta();
        co_await platform::nextFrame();
    }
}

void GameOver::EnableRestartText() {
    if (RestartText) RestartText->setActive(true);
    canRestart = true;
}

void GameOver::onFrame() {
    if (!canRestart) return;
    const platform::Input* input = runtime().findService<platform::Input>();
    // Any key or button, or a new touch (a phone has no keys).
    if (input && input->anyKeyDown()) RestartThisScene();
}

void GameOver::RestartThisScene() {
    platform::Runtime& rt = runtime();
    const int index = rt.activeSceneIndex();
    if (!rt.loadScene(index)) return;  // the runtime has logged why
    rt.log().info("Game over: reloading scene " + std::to_string(index) + " (\"" + rt.activeSceneName() + "\")");
    if (auto* stats = rt.findService<platform::Stats>()) stats->add("restarts");
}

}  // namespace Corvane
