#!/usr/bin/env bash
# What the standalone saver costs while it runs: its share of one core and the X server's,
# on an Xvfb of 1920 x 1080 at 24 bits, for a small image (the bundled 100 x 80 sample) and
# a large one (the sample stretched to 640 x 480 at 24 bits by dibtool). The saver runs
# full-screen at its default step of 50 ms, without sound; the shares come from the
# processes' user and system time over the wall time (/proc/PID/stat).
#
#   scripts/measure-saver-cpu.sh [BUILD_DIR] [SECONDS]     # defaults: build, 20
#
# small: the 100 x 80 8-bit sample; large: 640 x 480, 24 bits.
# SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION pass through, to measure another path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-20}
quarle="$build/app/quarle"
dibtool="$build/tools/dibtool/dibtool"
for program in "$quarle" "$dibtool"; do
  [ -x "$program" ] || { echo "no $program: build first (cmake --build $build)" >&2; exit 1; }
done
command -v Xvfb > /dev/null || { echo "no Xvfb: scripts/install-deps.sh installs it" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
saver=
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2> /dev/null && wait "$saver" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp samples/beachball.bmp "$work/small.bmp"
"$dibtool" render samples/beachball.bmp "$work/large.bmp" --stretch 640x480 > /dev/null

mkfifo "$work/display"
exec {display_fd}<> "$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 -u "$display_fd" number || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec {display_fd}<&-

ticks_per_second=$(getconf CLK_TCK)
# User plus system time of a process, in clock ticks (the fields after the command's name).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

measure() {
  local name=$1 image=$2 windir="$work/$1"
  mkdir -p "$windir"
  printf '[ScreenSaver.Quarle]\r\nFileName=%s\r\n' "$image" > "$windir/control.ini"
  DISPLAY=":$number" XDG_RUNTIME_DIR="$windir" SDL_AUDIODRIVER=dummy \
    "$quarle" --windir "$windir" --no-sound /s > "$windir/saver.log" 2>&1 &
  saver=$!
  sleep 2  # past the start-up and the first full picture
  kill -0 "$saver" 2> /dev/null || { echo "the saver ended early:" >&2; cat "$windir/saver.log" >&2; exit 1; }
  local saver_start x_start start saver_end x_end end
  saver_start=$(cpu_ticks "$saver")
  x_start=$(cpu_ticks "$xvfb")
  start=$(now_ns)
  sleep "$seconds"
  saver_end=$(cpu_ticks "$saver")
  x_end=$(cpu_ticks "$xvfb")
  end=$(now_ns)
  kill "$saver"
  wait "$saver" 2> /dev/null || true
  saver=
  awk -v name="$name" -v s=$((saver_end - saver_start)) -v x=$((x_end - x_start)) \
    -v hz="$ticks_per_second" -v ns=$((end - start)) 'BEGIN {
      wall = ns / 1e9
      printf "%-6s saver %5.2f %%  X server %5.2f %%  (%.1f s)\n", name, 100 * s / hz / wall, 100 * x / hz / wall, wall
    }'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure small "$work/small.bmp"
measure large "$work/large.bmp"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
