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

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-viewer-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
