#pragma once
// What the fuzz entry points run, shared with the test that replays the seed corpus. Each target
// returns whether its input was accepted and traps on a broken property (a crash for the fuzzer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/level/InputScript.h"
#include "platform/level/LevelLoader.h"
#include "platform/services/Modules.h"

namespace fuzzing {

inline void installAll(platform::Runtime& rt) {
    using namespace platform;
    installPhysicsServices(rt);
    installNavigationServices(rt);
    installAnimationServices(rt);
    installInputServices(rt);
    installUiServices(rt);
    installAudioServices(rt);
    installRenderServices(rt);
    installSettingsServices(rt);
    installAdvertsServices(rt);
    installStoreServices(rt);
    installJsonServices(rt);
    installLevelServices(rt);
}

inline void registerAll(platform::Registry& r) {
    using namespace platform;
    registerPhysicsComponents(r);
    registerNavigationComponents(r);
    registerAnimationComponents(r);
    registerInputComponents(r);
    registerUiComponents(r);
    registerAudioComponents(r);
    registerRenderComponents(r);
    registerSettingsComponents(r);
    registerAdvertsComponents(r);
    registerStoreComponents(r);
    registerJsonComponents(r);
    registerLevelComponents(r);
}

// Loads the bytes as a level; an accepted level runs a few frames. A rejected level must say
// why and leave no object of its own behind.
inline bool levelLoader(const std::uint8_t* data, std::size_t size) {
    platform::RuntimeSettings s;
    s.installServices = &installAll;
    platform::Runtime rt(s);
    registerAll(rt.registry());
    auto res = platform::loadLevelText(rt, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (res.ok != res.errors.empty()) __builtin_trap();
    for (int i = 0; i < 3; ++i) rt.tick(1.0 / 60);
    if (!res.ok && !rt.roots().empty()) __builtin_trap();
    return res.ok;
}

// Parses the bytes as an input script; an accepted script must survive a format round trip.
inline bool inputScript(const std::uint8_t* data, std::size_t size) {
    platform::InputScript script;
    std::vector<std::string> errors;
    bool ok = platform::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.input", script,
                                         errors);
    if (ok != errors.empty()) __builtin_trap();
    if (!ok) return false;
    platform::InputScript again;
    if (!platform::parseInputScript(platform::formatInputScript(script), "again.input", again, errors)) __builtin_trap();
    if (again.events.size() != script.events.size()) __builtin_trap();
    for (std::size_t i = 0; i < script.events.size(); ++i)
        if (again.events[i].kind != script.events[i].kind || again.events[i].frame != script.events[i].frame)
            __builtin_trap();
    platform::checkInputScript(script, 60, errors);
    return true;
}

}  // namespace fuzzing
