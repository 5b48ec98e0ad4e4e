#!/usr/bin/env bash
# Builds Quarle and shows what the image library makes of the bundled sample image.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)"
build/tools/dibtool/dibtool info tests/corpus/bmp/g_pal8.bmp
