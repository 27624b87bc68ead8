#!/usr/bin/env bash
# Installs what scripts/fuzz.sh builds with, on top of scripts/install-deps.sh: clang and its
# libFuzzer and sanitizer runtimes. Safe to run again.
set -euo pipefail

PACKAGES=(clang libclang-rt-14-dev)

bash "$(dirname "$0")/apt-install.sh" install-fuzz-deps "${PACKAGES[@]}"
