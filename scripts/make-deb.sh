#!/usr/bin/env bash
# Builds quarle for /usr and makes the Debian package of it: build-deb/quarle_VERSION_ARCH.deb.
# A directory as the first argument builds there instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQUARLE_TESTS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/*.deb
