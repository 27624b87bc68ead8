#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev
  libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

bash "$(dirname "$0")/apt-install.sh" install-deps "${PACKAGES[@]}"
