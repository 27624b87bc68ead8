#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and UBSan over the whole runtime
# and the game) in build-fuzz/ and runs each for SECONDS (default 60), one after the other, or
# FUZZ_JOBS at a time. Each target starts from its seed corpus (tests/fuzz/corpus/...) and its
# dictionary; what it learns is kept in build-fuzz/corpus/, and a crashing, leaking or hanging
# input is written to build-fuzz/findings/ and makes the script fail.
#   bash scripts/fuzz.sh [SECONDS]
#   FUZZ_JOBS=3 FUZZ_TARGETS="level_check save_text" bash scripts/fuzz.sh 900
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
JOBS=${FUZZ_JOBS:-1}
BUILD_JOBS=${BUILD_JOBS:-$(nproc)}
BUILD=build-fuzz

bash scripts/install-deps.sh
bash scripts/install-fuzz-deps.sh
CXX=${FUZZ_CXX:-clang++} cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANE_BUILD_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null

# target  seed folder  dictionary
TABLE="
level_loader     level      level.dict
level_bake       level      level.dict
level_check      level      level.dict
game_level       game       level.dict
input_script     input      input.dict
catalogue        catalogue  catalogue.dict
save_text        save       save.dict
player_saver     saver      save.dict
preferences_file prefs      preferences.dict
"
ALL=$(echo "$TABLE" | awk 'NF {print $1}')
TARGETS=${FUZZ_TARGETS:-$ALL}
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "$BUILD_JOBS" --target $(for t in $TARGETS; do printf 'fuzz_%s ' "$t"; done)

mkdir -p "$BUILD/findings" "$BUILD/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The store-file target writes and syncs a database per input: in memory it runs 25 times faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local name=$1 seeds dict
  seeds=$(echo "$TABLE" | awk -v n="$name" '$1 == n {print $2}')
  dict=$(echo "$TABLE" | awk -v n="$name" '$1 == n {print $3}')
  if [ -z "$seeds" ]; then echo "fuzz: unknown target $name" >&2; return 1; fi
  mkdir -p "$BUILD/corpus/$name"
  # The learned corpus comes first: new inputs are written there, never into the seeds.
  "$BUILD/tests/fuzz/fuzz_$name" "$BUILD/corpus/$name" "tests/fuzz/corpus/$seeds" \
    -dict="tests/fuzz/$dict" -max_total_time="$SECONDS_EACH" -timeout=60 -rss_limit_mb=4096 \
    -artifact_prefix="$BUILD/findings/$name-" -print_final_stats=1 > "$BUILD/logs/$name.log" 2>&1
}

running=0
for name in $TARGETS; do
  echo "== fuzz $name for ${SECONDS_EACH} s =="
  (if run_one "$name"; then echo 0; else echo 1; fi > "$BUILD/logs/$name.status") &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=()
for name in $TARGETS; do
  log="$BUILD/logs/$name.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$(cat "$BUILD/logs/$name.status")" = 0 ]; then
    echo "fuzz $name: $runs inputs executed, no finding"
  else
    echo "fuzz $name: $runs inputs executed, FINDING (see $log)"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $BUILD/findings/)" >&2
  exit 1
fi
