#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job: the sample level played headless for
# 20 simulated seconds from its desktop input script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/apps/corvane/corvane play sample --input levels/sample.input --seconds 20 --prefs :memory:
