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
#include "platform/services/StandardServices.h"

namespace fuzzing {

inline bool gameLevel(const std::uint8_t* data, std::size_t size) {
    platform::RuntimeSettings s;
    s.installServices = &platform::installStandardServices;
    platform::Runtime rt(s);
    platform::registerPlatformComponents(rt.registry());
    Corvane::registerGameComponents(rt.registry());
    auto res = platform::loadLevelText(rt, text(data, size), "fuzz.json");
    checkLoad(rt, res);
    if (!res.ok) return false;
    auto& input = rt.service<platform::Input>().source();
    input.setAxis("Vertical", 1.0f);
    for (int frame = 1; frame <= 20; ++frame) {
        if (frame == 5) input.pressKey(platform::KeyCode::Mouse0);
        if (frame == 8) input.pressButton("Jump");
        if (frame == 10) input.setAxis("Mouse X", 3.0f);
        if (frame == 12) input.touchBegin(0, {100, 100});
        if (frame == 14) input.touchEnd(0);
        rt.tick(1.0 / 60);
        if (rt.quitRequested()) break;
    }
    return true;
}

}  // namespace fuzzing
