#!/usr/bin/env bash
# The package checks, on a configured and built tree (default: build/): install into a temporary
# prefix, build and run tests/package/ against it, look for build paths under the prefix, then
# make the Debian package, install it, run the installed runner from / and remove the package.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SRC=$PWD
BUILD_ABS=$(cd "$BUILD" && pwd)
JOBS=$(nproc)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

echo "== install into a temporary prefix =="
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" --strip > /dev/null
for f in bin/corvane share/corvane/levels/catalogue.json include/corvane/platform/Component.h \
         include/corvane/player/PlayerHealth.h include/corvane/GameRegistry.h; do
  [ -e "$PREFIX/$f" ] || fail "$f is not installed"
done
internal=$(find "$PREFIX/include" -name '*Internal.h' -o -type d -name internal)
[ -z "$internal" ] || fail "internal headers installed: $internal"
refs=$(grep -rl -e "$BUILD_ABS" -e "$SRC/" "$PREFIX" || true)
[ -z "$refs" ] || fail "files under the prefix name the build or source tree: $refs"
if grep -rEil 'sdl|opengl|libGL' "$PREFIX"/lib/cmake/Corvane/CorvaneTargets*.cmake; then
  fail "the headless targets link a window or GL library"
fi

echo "== a project of its own against the installed package =="
cmake -S tests/package -B "$WORK/consumer" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$PREFIX" -DDEPOT_CHECK_HEADERS=ON > /dev/null
cmake --build "$WORK/consumer" -j "$JOBS"
(cd / && "$WORK/consumer/depot")
if ldd "$WORK/consumer/depot" | grep -Ei 'sdl|libGL|libX11'; then
  fail "a program built on the headless targets loads a window or GL library"
fi
# A 0.x package serves requests for its own minor version only.
for v in 0.2 0.0; do
  if cmake -S tests/package -B "$WORK/consumer-$v" -DCMAKE_PREFIX_PATH="$PREFIX" \
       -DCORVANE_WANTED_VERSION=$v > /dev/null 2>&1; then
    fail "the package's version file accepts a request for $v"
  fi
done

echo "== the installed runner finds the installed levels; --levels overrides =="
(cd / && "$PREFIX/bin/corvane" levels) | grep -q 'sample' || fail "installed runner: no sample level from /"
(cd / && "$PREFIX/bin/corvane" levels --levels "$SRC/tests/package/levels") | grep -q 'depot' \
  || fail "installed runner: --levels is not used"

echo "== Debian package =="
(cd "$BUILD" && cpack -G DEB > /dev/null)
DEB=$(ls "$BUILD_ABS"/corvane_*_amd64.deb)
dpkg-deb --info "$DEB"
depends=$(dpkg-deb --field "$DEB" Depends)
for p in libbullet3.24 librecast1 libsqlite3-0 libfmt9; do
  grep -qw "$p" <<< "$depends" || fail "the package does not depend on $p"
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -q "$DEB"
status=0
(cd / && corvane play sample --seconds 2 --prefs :memory:) || status=$?
$SUDO apt-get remove -y -q corvane
[ "$status" -eq 0 ] || fail "the installed corvane failed ($status)"
