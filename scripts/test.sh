#!/usr/bin/env bash
# Checks that no include crosses the layers the wrong way and that the sources keep their
# layout (.clang-format), then builds and runs every test:
# the Release build with GCC, the ASan + UBSan build with clang,
# and a short run of each fuzz target, all with warnings as errors. QUARLE_FUZZ_SECONDS sets
# how long each fuzz target runs (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

echo "== includes keep to the layers"
scripts/check-layers.py

echo "== sources keep their layout"
scripts/check-format.sh

echo "== build and test: Release, GCC"
CC=gcc CXX=g++ cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARLE_WERROR=ON \
  -DQUARLE_BENCH=ON > /dev/null
cmake --build build-release -j "$jobs"
ctest --test-dir build-release --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer (clang)"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARLE_SANITIZE=ON \
  -DQUARLE_WERROR=ON > /dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzz targets"
scripts/fuzz.sh "${QUARLE_FUZZ_SECONDS:-20}"
