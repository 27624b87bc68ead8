/*
 * Plays a recorded input script through the sample level and checks the route, the states passed
 * through, the sounds and the health at the end. The level must load first, since loading creates
 * the controller the checks follow; after that each frame applies its script entries and then
 * ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRegistry.h"
#include "platform/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputHost.h"
#include "platform/level/InputScript.h"
#include "platform/level/LevelLoader.h"
#include "platform/services/StandardServices.h"
#include "platform/ui/Ui.h"
#include "player/CorvaneFPSController.h"
#include "player/gc_StateManager.h"
#include "support/StandardRuntime.h"

using namespace platform;
using namespace Corvane;

namespace {

// The sample level with the desktop walk-through script, at 60 frames per second.
TEST(PlayerCoreLevel, SampleWalkThroughJumpsOffTheLedgeLandsAndReachesTheHall) {
    RuntimeSettings settings = testsupport::standardSettings();
    Runtime rt(settings);
    // Platform and game components are both registered before the load, so the level can use
    // either kind.
    Registry registry;
    registerPlatformComponents(registry);
    registerGameComponents(registry);
    rt.setRegistry(&registry);

    const std::string dir = std::string(CORVANE_SOURCE_DIR) + "/levels/";
    LevelLoadResult loaded = loadLevelFile(rt, dir + "sample.json");
    ASSERT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(loadInputScript(dir + "sample.input", script, errors)) << (errors.empty() ? "" : errors.front());
    InputScriptPlayer player(script, 60);

    CorvaneFPSController* controller = CorvaneFPSController::Instance.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->object().name(), "Player");
    EXPECT_FLOAT_EQ(controller->Locomotion.walkSpeed, 1.5f) << "designer values come from the level";
    const Vec3 start = controller->object().position();

    // Holds changes only: Idle, Idle, Walking is stored as two entries. A state that lasts a
    // single frame, such as Landing, is still caught because the loop looks after each tick.
    std::vector<PlayerStates> seen;
    float minHeight = start.y;
    // Frames count from 1 to 480, which is 8 s at the script's rate of 60. The inputs go in before
    // the tick, so the frame they belong to already sees them.
    for (std::int64_t frame = 1; frame <= 8 * 60; ++frame) {
        player.apply(frame, InputHost::source(rt.service<Input>()), rt.findService<Ui>(), rt.log());
        rt.tick(1.0 / 60.0);
        const PlayerStates s = gc_StateManager::Instance->currentPlayerState;
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        minHeight = std::min(minHeight, controller->object().position().y);
    }
    const Vec3 end = controller->object().position();
    EXPECT_GT(end.z, 5.5f) << "through the doorway into the Hall";
    // The walk runs along z, so x should barely change.
    EXPECT_NEAR(end.x, start.x, 0.05f);
    EXPECT_LT(minHeight, 0.1f) << "came down from the ledge";
    auto has = [&](PlayerStates s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
    for (PlayerStates s : {PlayerStates::Walking, PlayerStates::Jumping, PlayerStates::Landing, PlayerStates::Running,
                           PlayerStates::Crouching, PlayerStates::Idle})
        EXPECT_TRUE(has(s)) << enumName(s);
    const Audio& audio = rt.service<Audio>();
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::OneShot, "Jump Grunt"), 1);
    EXPECT_EQ(audio.countOf(AudioEvent::Kind::OneShot, "Land Thud"), 2) << "the spawn settling and the jump";
    // The drop from the ledge is too short to cost health.
    EXPECT_EQ(controller->Health.currentHealth, 100);
}

}  // namespace
