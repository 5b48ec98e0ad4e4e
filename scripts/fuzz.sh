#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 20), seeded
# from fuzz/seeds/TARGET where it has seeds of its own, else from the BMP corpus. As many
# targets run at once as there are cores (QUARLE_FUZZ_JOBS sets another number); each
# one's last lines follow in order, and the script fails when any target found a fault.
# The targets build in build-fuzz, optimised and without the tests; QUARLE_FUZZ_BUILD names
# a build directory configured with -DQUARLE_FUZZ=ON to take them from instead (the test
# command's sanitizer build).
# A longer run: scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${QUARLE_FUZZ_JOBS:-$(nproc)}
build=${QUARLE_FUZZ_BUILD:-}

if [ -z "$build" ]; then
  build=build-fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARLE_FUZZ=ON -DQUARLE_TESTS=OFF -DQUARLE_WERROR=ON > /dev/null
fi
cmake --build "$build" -j "$(nproc)"

logs=$build/fuzz-logs
rm -rf "$logs"
mkdir -p "$logs" "$build/fuzz-artifacts"
# Absolute, since a target may run part of an input in a directory of its own.
artifacts=$(cd "$build/fuzz-artifacts" && pwd)

run_target() {
  local target=$1 name
  name=$(basename "$target")
  local work="$build/fuzz-corpus/$name"
  local seeds=tests/corpus/bmp  # a target whose inputs are of another kind has seeds of its own
  [ -d "fuzz/seeds/$name" ] && seeds="fuzz/seeds/$name"
  mkdir -p "$work"
  local status=0
  ASAN_OPTIONS=allocator_may_return_null=1 "$target" -max_total_time="$seconds" \
    -artifact_prefix="$artifacts/$name-" -rss_limit_mb=3072 -malloc_limit_mb=4608 -print_final_stats=1 \
    "$work" "$seeds" > "$logs/$name.log" 2>&1 || status=$?
  echo "$status" > "$logs/$name.status"
}

targets=()
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  targets+=("$target")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz: is it configured with -DQUARLE_FUZZ=ON?" >&2
  exit 1
fi

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  echo "-- $name for ${seconds}s"
  tail -n 12 "$logs/$name.log"
  if [ "$(cat "$logs/$name.status")" != 0 ]; then
    echo "-- $name FAILED (the whole output: $logs/$name.log)"
    failed=1
  fi
done
exit "$failed"
