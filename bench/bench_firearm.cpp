// The firearm's cost: one shot (the ray along the view axis, the routing into the dummy zombie's
// brain, the magazine and reserve HUD texts, the fire sound, the recoil clip), and one whole frame
// of a player holding fire at a rate that fires every physics step (the shot plus the handler,
// the weapon's motion, the crosshair and the ammunition manager's frame step).
#include <benchmark/benchmark.h>

#include "inventory/PowerupsManager.h"
#include "platform/Stats.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/physics/Colliders.h"
#include "support/WeaponRig.h"
#include "zombies/MorvidZombieStateManager.h"

using namespace platform;
using namespace Corvane;

namespace {

// An armed player with the pistol in the hands, a dummy zombie 10 m ahead on the view axis and
// infinite ammunition, so that the magazine never runs out.
struct Range {
    testsupport::WeaponRig rig;
    Ref<Morvid::MorvidZombieStateManager> brain;

    Range() {
        rig.rt.log().setCapture(false);
        rig.hub->object().addComponent<PowerupsManager>()._InfiniteAmmo.isActive = true;
        SceneObject& zombie = rig.rt.createObject("Dummy");
        zombie.setTag("MorvidZombie");
        zombie.setPosition({0, 1.6f, 10});
        zombie.addComponent<BoxCollider>().size = {1, 2, 1};
        brain = &zombie.addComponent<Morvid::MorvidZombieStateManager>();
        WeaponShooter& gun = *rig.shooter(0);
        gun.shooterProperties.hitMask = kAllLayers;
        gun.shooterProperties.fireRate = 50.0f;  // every 0.02 s step
        gun.weaponSoundProperties.fireSound = testsupport::makeClip("Shot");
        auto& clips = rig.weapons[0]->addComponent<ClipPlayer>();
        clips.clips = {{"Fire", 0.02f, 1.0f, false}};
        gun.recoilProperties.RecoilAnimation = &clips;
        rig.frames(100, 0.02);
    }
};

void BM_FirearmShot(benchmark::State& state) {
    Range r;
    WeaponShooter& gun = *r.rig.shooter(0);
    std::int64_t shots = 0;
    for (auto _ : state) {
        gun.shooterProperties._timer = 1.0f;
        gun.Shoot();
        if (++shots % 4096 == 0) r.rig.audio().clearEvents();
    }
    state.counters["damage/shot"] = (100.0 - r.brain->ZombieHealthStats.CurrentHealth) / static_cast<double>(shots);
}
BENCHMARK(BM_FirearmShot)->Unit(benchmark::kMicrosecond);

void BM_FirearmFiringFrame(benchmark::State& state) {
    Range r;
    r.rig.inputs().shootInput = true;
    std::int64_t frames = 0;
    for (auto _ : state) {
        r.rig.rt.tick(0.02);
        if (++frames % 4096 == 0) r.rig.audio().clearEvents();
    }
    state.counters["hits/frame"] = r.rig.rt.service<Stats>().get(kHitsCounter) / static_cast<double>(frames);
}
BENCHMARK(BM_FirearmFiringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
