#!/usr/bin/env bash
# Installs what the viewer needs, builds it, and opens a level (default: the sample level) in a
# window to watch and play. Extra arguments go to corvane-view, e.g.:
#   bash scripts/view.sh sample --input levels/sample.input --record my-run.input
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-viewer-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_VIEWER=ON
cmake --build build -j "$(nproc)" --target corvane-view corvane
level="${1:-sample}"
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "view.sh: no display here; for a picture without one, try:" >&2
  echo "  SDL_VIDEODRIVER=offscreen build/apps/viewer/corvane-view $level --input levels/sample.input --seconds 5 --screenshot shot.png" >&2
  exit 1
fi
exec build/apps/viewer/corvane-view "$level" --prefs :memory: "$@"
