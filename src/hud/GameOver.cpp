/*
 * Runs the end of a scene in steps: EnableGameOver shows the screen, starts its fade and sets a
 * timer; the timer's EnableRestartText sets canRestart; from then on onFrame turns a press into a
 * scene reload. Presses made while the delay runs are ignored. The two screen objects are looked
 * up once in onCreate, and a missing one is logged and skipped while the rest still works.
 */
#include "hud/GameOver.h"

#include <string>

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/Stats.h"
#include "platform/ui/Ui.h"

namespace Corvane {

using platform::CanvasGroup;
using platform::Routine;

void GameOver::onCreate() {
    Instance.set(*this);
    if (auto* stats = world().findService<platform::Stats>()) stats->declare("restarts");
    RestartText = world().find("RestartText");
    if (RestartText)
        RestartText->setActive(false);
    else
        world().log().warning("GameOver: no object named \"RestartText\"");
    GameOverUI = world().find("GameOver");
    if (GameOverUI) {
        GameOverUI->setActive(false);
        if (CanvasGroup* group = GameOverUI->getComponent<CanvasGroup>()) group->setAlpha(0.0f);
    } else {
        world().log().warning("GameOver: no object named \"GameOver\"");
    }
}

void GameOver::onDestroy() { Instance.clear(*this); }

void GameOver::EnableGameOver() {
    if (isGameOver) return;  // once per scene: no second fade or restart-text timer
    isGameOver = true;
    if (GameOverUI) GameOverUI->setActive(true);
    startRoutine(ShowGameOverUI());
    invoke("EnableRestartText", RestartTextDelay, [this] { EnableRestartText(); });
}

Routine GameOver::ShowGameOverUI() {
    platform::World& world = this->world();
    float t = 0.0f;
    // Each frame blends from the alpha reached so far, not from 0, so the fade runs ahead of t:
    // with 0.1 s frames the alpha goes 0, 0.1, 0.28.
    while (t < 1.0f) {
        if (!GameOverUI) co_return;
        if (CanvasGroup* group = GameOverUI->getComponent<CanvasGroup>())
            group->setAlpha(platform::lerp(group->alpha(), 1.0f, t));
        t += world.time().delta();
        co_await platform::nextFrame();
    }
}

void GameOver::EnableRestartText() {
    if (RestartText) RestartText->setActive(true);
    // Set even when the text object is missing, so the player can still restart.
    canRestart = true;
}

void GameOver::onFrame() {
    if (!canRestart) return;
    const platform::Input* input = world().findService<platform::Input>();
    // Any key or button, or a new touch (a phone has no keys).
    if (input && input->anyKeyDown()) RestartThisScene();
}

void GameOver::RestartThisScene() {
    platform::World& world = this->world();
    const int index = world.activeSceneIndex();
    // A refused load leaves canRestart set, so the next press tries again, and no restart is
    // counted.
    if (!world.loadScene(index)) return;  // the runtime has logged why
    world.log().info("Game over: reloading scene " + std::to_string(index) + " (\"" + world.activeSceneName() + "\")");
    if (auto* stats = world.findService<platform::Stats>()) stats->add("restarts");
}

}  // namespace Corvane
