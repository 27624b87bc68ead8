#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job: the sample level played headless from
# its input scripts (desktop, touch, pickups and the inventory, death and restart, the turrets,
# two save runs, the Hall zombie), the yard of 40 zombies of the waves level, then the menu walk.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
corvane=build/apps/corvane/corvane
echo "== desktop walk-through: walk, jump off the ledge, run, crouch, a fall that hurts, five weapon switches =="
"$corvane" play sample --input levels/sample.input --seconds 20 --prefs :memory: --verbose \
  --state-out build/sample-state.json
echo "== the same route by touch alone, and a held next-weapon button =="
"$corvane" play sample --input levels/sample_touch.input --seconds 12 --prefs :memory: --verbose
echo "== pickups on the Entrance's east side, then the inventory: holster and re-equip, a speed boost, two health kits, a throwable =="
"$corvane" play sample --input levels/sample_pickups.input --seconds 18 --prefs :memory: --verbose \
  --state-out build/sample-pickups-state.json
echo "== a fatal fall, game over and a restart that reloads the level =="
"$corvane" play sample --input levels/sample_death.input --seconds 18 --prefs :memory:
echo "== saving: a save point in the Storage room, Slot1 saved, death, and a restart that resumes from it =="
rm -f build/sample-save.db build/sample-save.db-wal build/sample-save.db-shm
"$corvane" play sample --input levels/sample_save.input --seconds 20 --prefs build/sample-save.db
echo "== the next run on that store: restored at start, then the pause and load screens and Slot1 =="
"$corvane" play sample --input levels/sample_load.input --seconds 4 --prefs build/sample-save.db
echo "== the turrets: shot at by the bullet turret, a crate broken and the turret destroyed, a salvo dodged onto a wall =="
"$corvane" play sample --input levels/sample_turrets.input --seconds 24 --prefs :memory: --verbose \
  --state-out build/sample-turrets-state.json
echo "== the Hall's zombie: hears and sees the player, loses it behind a wall, reaches the marker and patrols again =="
"$corvane" play sample --input levels/sample_zombie.input --seconds 40 --prefs :memory: --verbose
echo "== the yard of the waves level: a run through 40 patrolling zombies =="
"$corvane" play waves --input levels/waves.input --seconds 40 --prefs :memory:
echo "== the menus on that store: hovers, every option, both adverts, a purchase in the shop, the scene selection paged, then Slot1 with the upgraded pistol =="
"$corvane" play "Main Menu" --input levels/menu.input --seconds 23 --prefs build/sample-save.db \
  --state-out build/menu-state.json
echo "== doors in the Hall: a locked door, its key, the door opened and closed, a sliding pair, a clip door =="
"$corvane" play sample --input levels/sample_doors.input --seconds 15 --prefs :memory:
echo "== the knife on the firing range: the dummy zombie beside the crate's pedestal struck =="
"$corvane" play sample --input levels/sample_melee.input --seconds 14 --prefs :memory: --verbose
