#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 20), seeded
# from fuzz/seeds/TARGET where it has seeds of its own, else from the BMP corpus.
# A longer run: scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUARLE_FUZZ=ON -DQUARLE_TESTS=OFF -DQUARLE_WERROR=ON > /dev/null
cmake --build build-fuzz -j "$(nproc)"

for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work="build-fuzz/corpus-$name"
  mkdir -p "$work" build-fuzz/artifacts
  seeds=tests/corpus/bmp  # a target whose inputs are of another kind has seeds of its own
  [ -d "fuzz/seeds/$name" ] && seeds="fuzz/seeds/$name"
  echo "-- $name for ${seconds}s"
  ASAN_OPTIONS=allocator_may_return_null=1 "$target" -max_total_time="$seconds" \
    -artifact_prefix=build-fuzz/artifacts/"$name"- \
    -rss_limit_mb=3072 -malloc_limit_mb=4608 -print_final_stats=1 "$work" "$seeds" 2>&1 | tail -n 12
done
