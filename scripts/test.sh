#!/usr/bin/env bash
# Checks that no include crosses the layers the wrong way and that the sources keep their
# layout (.clang-format), then builds and runs every test:
# the Release build with GCC (with the benchmarks, so that they keep compiling), the ASan +
# UBSan build with clang, and a short run of each fuzz target, all with warnings as errors.
# The fuzz targets come out of the sanitizer build, so that the libraries compile once for
# both. QUARLE_FUZZ_SECONDS sets how long each fuzz target runs (default 20). Each phase
# starts with the time of day and the script ends with the time each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

phase_name=""
phase_start=$SECONDS
phase_times=()
end_phase() {
  [ -n "$phase_name" ] && phase_times+=("$(printf '%5ds  %s' $((SECONDS - phase_start)) "$phase_name")")
  phase_name=""
}
phase() {
  end_phase
  phase_name=$1
  phase_start=$SECONDS
  echo "== $(date -u +%H:%M:%S) $1"
}
report_phases() {
  local status=$?
  end_phase
  echo "== time per phase (all: $((SECONDS))s, status $status)"
  printf '%s\n' "${phase_times[@]}"
}
trap report_phases EXIT

phase "packages"
scripts/install-deps.sh

jobs=$(nproc)
# The screen tests spend most of their time waiting for X servers, window managers and the
# saver's timers rather than computing, so on a small machine more of them run at once.
screen_jobs=$((jobs > 4 ? jobs : 4))
run_tests() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" -LE screen
  ctest --test-dir "$1" --output-on-failure -j "$screen_jobs" -L screen
}

phase "includes keep to the layers"
scripts/check-layers.py

phase "sources keep their layout"
scripts/check-format.sh

phase "build: Release, GCC"
CC=gcc CXX=g++ cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARLE_WERROR=ON \
  -DQUARLE_BENCH=ON > /dev/null
cmake --build build-release -j "$jobs"

phase "test: Release, GCC"
run_tests build-release

phase "build: AddressSanitizer and UndefinedBehaviorSanitizer (clang), with the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARLE_SANITIZE=ON \
  -DQUARLE_FUZZ=ON -DQUARLE_WERROR=ON > /dev/null
cmake --build build-sanitize -j "$jobs"

phase "test: AddressSanitizer and UndefinedBehaviorSanitizer (clang)"
run_tests build-sanitize

phase "fuzz targets"
QUARLE_FUZZ_BUILD=build-sanitize scripts/fuzz.sh "${QUARLE_FUZZ_SECONDS:-20}"
end_phase
