#pragma once
// What the fuzz entry points for the level area's formats run, shared with the test that replays
// the seed corpus. Each target returns whether its input was accepted and traps on a broken
// property (a crash for the fuzzer).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/level/Catalogue.h"
#include "platform/level/InputScript.h"
#include "platform/level/LevelLoader.h"
#include "platform/services/Modules.h"

namespace fuzzing {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every runtime service, with or without physics and navigation: a physics world's set-up (a
// broadphase for 131,072 objects) costs far more than reading a small level, and the bake too.
inline void installServices(platform::Runtime& rt, bool physics, bool navigation) {
    using namespace platform;
    if (physics) installPhysicsServices(rt);
    if (navigation) installNavigationServices(rt);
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
inline void installAll(platform::Runtime& rt) { installServices(rt, true, true); }
inline void installReadingServices(platform::Runtime& rt) { installServices(rt, false, false); }
inline void installBakingServices(platform::Runtime& rt) { installServices(rt, false, true); }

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

// Loads the bytes as a level into a runtime with the `install`ed services and the `registered`
// component types and, when it is accepted, hands the runtime to `run`. A load keeps its own
// promise: it succeeds exactly when it reports no fault, and a rejected level leaves no object
// of its own behind (what it built is gone by the next frame).
template <class Run>
bool loadLevel(const std::uint8_t* data, std::size_t size, void (*install)(platform::Runtime&),
               void (*registered)(platform::Registry&), Run run) {
    platform::RuntimeSettings s;
    s.installServices = install;
    platform::Runtime rt(s);
    registered(rt.registry());
    auto res = platform::loadLevelText(rt, text(data, size), "fuzz.json");
    if (res.ok != res.errors.empty()) __builtin_trap();
    if (!res.ok) {
        rt.tick(1.0 / 60);
        if (!rt.roots().empty()) __builtin_trap();
        return false;
    }
    run(rt);
    return true;
}

inline void runFrames(platform::Runtime& rt) {
    for (int i = 0; i < 3; ++i) rt.tick(1.0 / 60);
}

// The whole load (physics, the navigation bake) and a few frames.
inline bool levelLoader(const std::uint8_t* data, std::size_t size) {
    return loadLevel(data, size, &installAll, &registerAll, &runFrames);
}

// Loads the bytes as a level with the navigation bake but without a physics world, and lets
// its agents walk a few frames: fast enough to try many shapes of geometry and settings.
inline bool levelBake(const std::uint8_t* data, std::size_t size) {
    return loadLevel(data, size, &installBakingServices, &registerAll, &runFrames);
}

// Reads and checks the bytes as a level without a physics world, a bake or a frame: many times
// faster than levelLoader, so the fuzzer gets deep into the format.
inline bool levelCheck(const std::uint8_t* data, std::size_t size) {
    return loadLevel(data, size, &installReadingServices, &registerAll, [](platform::Runtime&) {});
}

// Parses the bytes as an input script; an accepted script must survive a format round trip.
inline bool inputScript(const std::uint8_t* data, std::size_t size) {
    platform::InputScript script;
    std::vector<std::string> errors;
    bool ok = platform::parseInputScript(text(data, size), "fuzz.input", script, errors);
    if (ok != errors.empty()) __builtin_trap();
    if (!ok) return false;
    platform::InputScript again;
    if (!platform::parseInputScript(platform::formatInputScript(script), "again.input", again, errors))
        __builtin_trap();
    if (again.events.size() != script.events.size()) __builtin_trap();
    for (std::size_t i = 0; i < script.events.size(); ++i)
        if (again.events[i].kind != script.events[i].kind || again.events[i].frame != script.events[i].frame)
            __builtin_trap();
    platform::checkInputScript(script, 60, errors);
    return true;
}

// Parses the bytes as a scene catalogue: accepted exactly when no fault is reported, and every
// accepted scene has a unique name and index and a file inside the catalogue's folder.
inline bool catalogue(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    platform::SceneCatalogue cat;
    std::vector<std::string> errors;
    bool ok = platform::parseCatalogue(text(data, size), "catalogue.json", cat, errors);
    if (ok != errors.empty()) __builtin_trap();
    std::set<std::string> names;
    std::set<int> indices;
    for (const platform::SceneEntry& e : cat.entries()) {
        if (e.name.empty() || !names.insert(e.name).second) __builtin_trap();
        if (e.buildIndex >= 0 && !indices.insert(e.buildIndex).second) __builtin_trap();
        const fs::path inside = fs::path(platform::sceneFilePath("/levels", e)).lexically_relative("/levels");
        if (inside.empty() || *inside.begin() == "..") __builtin_trap();
        if (cat.byName(e.name) != &e) __builtin_trap();
    }
    return ok;
}

}  // namespace fuzzing
