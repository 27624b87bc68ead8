// The player's per-frame cost: one player walking on a floor with its scene-wide managers (state
// hub with its awareness sensor, ammunition manager, inventory, powerups, health display, game
// over, dialogues), one physics step per frame; then the same player carrying three weapons (the
// handler, the pistol in the hands swaying and bobbing, two parked weapons) with the HUD
// crosshair following its states. The empty-scene run is the runtime's and physics' own floor.
#include <benchmark/benchmark.h>

#include "support/GameScene.h"
#include "support/WeaponRig.h"

using namespace platform;
using namespace Corvane;

namespace {

void walkBackAndForth(testsupport::GameScene& s, std::int64_t frame) {
    // Out and back in legs of 200 frames, every other pair running, so the player stays on the
    // floor (a run leg is 18 m) and goes through walking, running and the footstep loop.
    const bool forward = (frame / 200) % 2 == 0;
    s.keys().setAxis("Vertical", forward ? 1.0f : -1.0f);
    s.keys().setAxis("Horizontal", (frame / 100) % 2 ? 0.5f : -0.5f);
    if ((frame / 400) % 2)
        s.keys().pressKey(KeyCode::LeftShift);
    else
        s.keys().releaseKey(KeyCode::LeftShift);
}

testsupport::GameSceneOptions walkingPlayer() {
    testsupport::GameSceneOptions o;
    o.cameraController = false;  // nothing turns the camera here; kept out so the figures compare
    o.setupPlayer = [](CorvaneFPSController& c) {
        c.Inputs.runKey = KeyCode::LeftShift;
        c.Locomotion.FootStepSounds_Slow = {testsupport::makeClip("slow")};
        c.Locomotion.FootStepSounds_Fast = {testsupport::makeClip("fast")};
    };
    return o;
}

void BM_PlayerFrame(benchmark::State& state) {
    testsupport::GameScene s(walkingPlayer());
    s.rt.log().setCapture(false);
    s.settle();
    std::int64_t frame = 0;
    for (auto _ : state) {
        walkBackAndForth(s, frame++);
        s.rt.tick(0.02);  // frame + after-update + one physics step
        if (frame % 4096 == 0) s.audio().clearEvents();
    }
    benchmark::DoNotOptimize(s.player->position());
    state.counters["grounded"] = s.capsule->isGrounded() ? 1 : 0;
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerWithWeaponsFrame(benchmark::State& state) {
    testsupport::GameScene s(walkingPlayer());
    s.rt.log().setCapture(false);
    testsupport::WeaponSlots slots =
        testsupport::addWeaponSlots(s.rt, *s.player, *s.camera, testsupport::threeWeapons());
    for (std::size_t i = 0; i < slots.weapons.size(); ++i)
        slots.motion(i)._weaponBob.bobStates = {BobState{"Idle"}, BobState{"Walking"}, BobState{"Running"}};
    testsupport::addCrosshairMotion(s.crosshair->object());
    s.settle();
    s.frames(120);  // the first weapon is out after 1.7 s
    std::int64_t frame = 0;
    for (auto _ : state) {
        walkBackAndForth(s, frame);
        s.keys().setAxis("Mouse X", (frame / 50) % 2 ? 0.3f : -0.3f);  // sway
        ++frame;
        s.rt.tick(0.02);
        if (frame % 4096 == 0) s.audio().clearEvents();
    }
    benchmark::DoNotOptimize(slots.weapons[0]->localPosition());
    state.counters["armed"] =
        s.ammo->_currentWeapon == slots.weapons[0].get() && slots.weapons[0]->activeSelf() ? 1 : 0;
}
BENCHMARK(BM_PlayerWithWeaponsFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    Runtime rt(testsupport::standardSettings());
    if (auto* physics = rt.findService<PhysicsWorld>()) physics->addStaticBox({0, -0.5f, 0}, {40, 0.5f, 40}, {});
    rt.tick(0.02);
    for (auto _ : state) rt.tick(0.02);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
