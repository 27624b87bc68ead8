#!/usr/bin/env bash
# Installs the Debian packages the desktop viewer builds and runs with, on top of
# scripts/install-deps.sh. Safe to run again. Xvfb and Mesa's software renderer let the viewer
# take screenshots on a machine with no display or GPU.
set -euo pipefail

PACKAGES=(
  libsdl2-dev libimgui-dev libstb-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  xvfb xauth
)

bash "$(dirname "$0")/apt-install.sh" install-viewer-deps "${PACKAGES[@]}"
