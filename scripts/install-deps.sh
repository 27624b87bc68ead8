#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Safe to run again.
# python3-jsonschema validates the shipped levels against levels/level.schema.json in the tests.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev
  nlohmann-json3-dev libsqlite3-dev
  libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-jsonschema
)

bash "$(dirname "$0")/apt-install.sh" install-deps "${PACKAGES[@]}"
