#pragma once
// Fuzz target for a level that places the game's components: loaded with every service and run
// for a few frames with the player's controls held down, so the components' hooks run on
// whatever the level gave them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzTargets.h"
#include "GameRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/services/StandardServices.h"

namespace fuzzing {

inline void registerPlatformAndGame(platform::Registry& r) {
    platform::registerPlatformComponents(r);
    Corvane::registerGameComponents(r);
}

inline bool gameLevel(const std::uint8_t* data, std::size_t size) {
    return loadLevel(data, size, &platform::installStandardServices, &registerPlatformAndGame,
                     [](platform::Runtime& rt) {
                         auto& input = platform::InputHost::source(rt.service<platform::Input>());
                         input.setAxis("Vertical", 1.0f);
                         for (int frame = 1; frame <= 20 && !rt.quitRequested(); ++frame) {
                             if (frame == 5) input.pressKey(platform::KeyCode::Mouse0);
                             if (frame == 8) input.pressButton("Jump");
                             if (frame == 10) input.setAxis("Mouse X", 3.0f);
                             if (frame == 12) input.touchBegin(0, {100, 100});
                             if (frame == 14) input.touchEnd(0);
                             rt.tick(1.0 / 60);
                         }
                     });
}

}  // namespace fuzzing
