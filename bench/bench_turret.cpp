// A bullet turret's shot with a hit: the fire-rate test, the ray along the gun, the muzzle flash
// and fire sound, the impact effect under the hit combatant and the damage roll into its health.
// Budget: 5 us a shot. The scene is the turret tests' rig (a floor, the HUD and managers, one
// turret and one combatant 4 m in front of its gun).
#include <benchmark/benchmark.h>

#include "support/TurretRig.h"

namespace {

using namespace platform;

void BM_BulletTurretShotWithHit(benchmark::State& state) {
    testsupport::TurretRig rig;
    auto& target = rig.addCombatant({0, 1, 4});
    auto& spark = rig.effectTemplate("Spark");
    spark.playOnAwake = true;
    Corvane::Turret& turret = rig.addTurret({0, 0.5f, 0}, [&](Corvane::Turret& t) {
        t.followSpeed = 0;
        t.rotationSpeed = 0;
        t._shooterProperties.fireRate = 1e6f;  // every call is a shot
        t._shooterProperties.bulletHit.push_back({"ShooterAI", &spark, testsupport::makeClip("Flesh")});
    });
    rig.steps(1);
    target.Health.Health = 1000000;
    auto& shooting = turret._TurretRaycastShooting;
    int shots = 0;
    for (auto _ : state) {
        shooting.ShootTarget(&target.object());
        if (++shots % 1000 == 0) {
            // Let the impact effects of the last second go, and heal the target.
            state.PauseTiming();
            rig.frames(60, 1.0 / 60.0);
            target.Health.Health = 1000000;
            state.ResumeTiming();
        }
    }
    // Damage taken since the last heal, per shot since then: 3 to 9 when every shot hits.
    const int sinceHeal = shots % 1000;
    if (sinceHeal > 0) state.counters["damage per shot"] = (1000000.0 - target.Health.Health) / sinceHeal;
}
BENCHMARK(BM_BulletTurretShotWithHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
