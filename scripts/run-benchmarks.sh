#!/usr/bin/env bash
# Runs the benchmarks of a build folder (built with -DQUARLE_BENCH=ON) for some rounds, one
# binary after the other in each round, and keeps each binary's JSON and console output in
# OUT/round-N/NAME.json and .txt; then prints every measurement's ratio to its limit per round
# (scripts/bench-report.py). It builds nothing. quantize_bench reads its photographs from
# $QUARLE_PHOTOS, by default BUILD/photos (made by bench/prepare_photos.sh).
#
# Usage: scripts/run-benchmarks.sh [-n ROUNDS] [-o OUT] [-c CPU] [-r README] BUILD [NAME...] [-- BENCHMARK OPTION...]
#   -n ROUNDS  how many rounds (default 3)
#   -o OUT     the folder for the results (default BUILD/bench-results/DATE-TIME)
#   -c CPU     pin every binary to this core (taskset)
#   -r README  write the tables of the run into README between its marker lines (bench-tables.py)
#   NAME       only these binaries (rle_to_dib_bench ...); default every *_bench in BUILD/bench
#   --         what follows goes to every binary (--benchmark_filter=..., --benchmark_min_time=...)
set -euo pipefail

usage() {
  sed -n '/^# Usage:/,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2
  exit 2
}

rounds=3
out=
cpu=
readme=
while getopts n:o:c:r:h option; do
  case $option in
    n) rounds=$OPTARG ;;
    o) out=$OPTARG ;;
    c) cpu=$OPTARG ;;
    r) readme=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "run-benchmarks.sh: ROUNDS must be a positive number" >&2; exit 2; }
build=$1
shift
[ -d "$build/bench" ] || { echo "run-benchmarks.sh: no $build/bench: build with -DQUARLE_BENCH=ON" >&2; exit 2; }

names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  names+=("$1")
  shift
done
[ $# -gt 0 ] && shift  # the "--"
if [ ${#names[@]} -eq 0 ]; then
  for binary in "$build"/bench/*_bench; do
    [ -x "$binary" ] && names+=("$(basename "$binary")")
  done
fi
[ ${#names[@]} -gt 0 ] || { echo "run-benchmarks.sh: no benchmarks in $build/bench" >&2; exit 2; }
for name in "${names[@]}"; do
  [ -x "$build/bench/$name" ] || { echo "run-benchmarks.sh: no benchmark $build/bench/$name" >&2; exit 2; }
done

out=${out:-$build/bench-results/$(date +%Y%m%d-%H%M%S)}
export QUARLE_PHOTOS=${QUARLE_PHOTOS:-$build/photos}
[ -d "$QUARLE_PHOTOS" ] || echo "run-benchmarks.sh: no $QUARLE_PHOTOS: quantize_bench will skip" \
  "(bench/prepare_photos.sh $QUARLE_PHOTOS makes them)" >&2

pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")
mkdir -p "$out"
{
  echo "$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, $(free -g | awk '/^Mem:/ {print $2}') GiB," \
    "Linux $(uname -r), transparent huge pages $(sed 's/.*\[\(.*\)\].*/\1/' /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || echo unknown)${cpu:+, pinned to core $cpu}"
} > "$out/machine.txt"

failed=0
for round in $(seq 1 "$rounds"); do
  mkdir -p "$out/round-$round"
  for name in "${names[@]}"; do
    started=$SECONDS
    if ! "${pin[@]}" "$build/bench/$name" --benchmark_out="$out/round-$round/$name.json" --benchmark_out_format=json "$@" \
      > "$out/round-$round/$name.txt" 2>&1; then
      echo "run-benchmarks.sh: $name failed in round $round (see $out/round-$round/$name.txt)" >&2
      failed=1
    fi
    echo "round $round $name: $((SECONDS - started)) s, load average $(cut -d' ' -f1-3 /proc/loadavg)" |
      tee -a "$out/runtimes.txt" >&2
  done
done

"$(dirname "$0")/bench-report.py" "$out" | tee "$out/report.txt"
[ -n "$readme" ] && "$(dirname "$0")/bench-tables.py" "$out" --readme "$readme"
echo "results in $out" >&2
exit $failed
