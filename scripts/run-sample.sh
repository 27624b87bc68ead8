#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/apps/corvane/corvane ]; then
  exec build/apps/corvane/corvane play sample --input levels/sample.input --seconds 20 --prefs :memory:
else
  exec build/bench/bench_runtime --benchmark_min_time=0.05
fi
