#!/usr/bin/env bash
# What the standalone saver costs while it runs: its share of one core, the display server's
# share and the saver's resident memory, on an X server (Xvfb, 1920 x 1080 at 24 bits) and
# on a Wayland compositor (a headless sway of 1024 x 768 with software rendering), for a
# small image (the bundled sample stretched to 120 x 90) and a large one (640 x 480, 24
# bits), both made by dibtool. The saver runs full-screen at its default step of 50 ms,
# without sound; the shares come from the processes' user and system time over the wall
# time (/proc/PID/stat), the memory from VmRSS at the end. Compositors refuse root, so as
# root sway and the saver on it run as nobody.
#
#   scripts/measure-saver-cpu.sh [BUILD_DIR] [SECONDS]     # defaults: build, 20
#
# SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION pass through, to measure another path.
# Without sway the Wayland lines are left out, saying so.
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
chmod 755 "$work"
server=
saver=
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
# Ends a process of the script's and waits for it, whatever its status (SIGTERM may give 143).
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2> /dev/null || return 0
  wait "$1" 2> /dev/null || true
}
cleanup() {
  stop "$saver"
  stop "$server"
  rm -rf "$work"
}
trap cleanup EXIT

cp "$quarle" "$work/quarle"  # where the unprivileged user reaches it
chmod 755 "$work/quarle"
"$dibtool" render samples/beachball.bmp "$work/small.bmp" --stretch 120x90 > /dev/null
"$dibtool" render samples/beachball.bmp "$work/large.bmp" --stretch 640x480 > /dev/null
chmod 644 "$work"/*.bmp

ticks_per_second=$(getconf CLK_TCK)
# User plus system time of a process, in clock ticks (the fields after the command's name).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
resident_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
now_ns() { date +%s%N; }

# measure DISPLAY_NAME IMAGE_NAME ENVIRONMENT...: the saver on the running server.
measure() {
  local display=$1 name=$2 windir="$work/$1-$2"
  shift 2
  mkdir -p "$windir"
  printf '[ScreenSaver.Quarle]\r\nFileName=%s\r\n' "$work/$name.bmp" > "$windir/control.ini"
  [ ${#as_user[@]} -gt 0 ] && chown -R nobody:nogroup "$windir"
  "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY "$@" XDG_RUNTIME_DIR="$runtime" SDL_AUDIODRIVER=dummy \
    "$work/quarle" --windir "$windir" --no-sound /s > "$windir/saver.log" 2>&1 &
  saver=$!
  sleep 2  # past the start-up and the first full picture
  kill -0 "$saver" 2> /dev/null || { echo "the saver ended early:" >&2; cat "$windir/saver.log" >&2; exit 1; }
  local saver_start server_start start saver_end server_end end resident
  saver_start=$(cpu_ticks "$saver")
  server_start=$(cpu_ticks "$server")
  start=$(now_ns)
  sleep "$seconds"
  saver_end=$(cpu_ticks "$saver")
  server_end=$(cpu_ticks "$server")
  end=$(now_ns)
  resident=$(resident_mb "$saver")
  stop "$saver"
  saver=
  awk -v display="$display" -v name="$name" -v s=$((saver_end - saver_start)) -v x=$((server_end - server_start)) \
    -v hz="$ticks_per_second" -v ns=$((end - start)) -v rss="$resident" 'BEGIN {
      wall = ns / 1e9
      printf "%-8s %-6s saver %5.2f %%  server %5.2f %%  saver resident %6.1f MB  (%.1f s)\n", display, name,
        100 * s / hz / wall, 100 * x / hz / wall, rss, wall
    }'
}

start_xvfb() {
  runtime="$work/x11-runtime"
  mkdir -p -m 700 "$runtime"
  [ ${#as_user[@]} -gt 0 ] && chown nobody:nogroup "$runtime"
  mkfifo "$work/display"
  exec {display_fd}<> "$work/display"
  Xvfb -displayfd "$display_fd" -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  server=$!
  read -r -t 30 -u "$display_fd" number || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  exec {display_fd}<&-
}

start_sway() {
  runtime="$work/wayland-runtime"
  mkdir -p -m 700 "$runtime"
  [ ${#as_user[@]} -gt 0 ] && chown nobody:nogroup "$runtime"
  printf 'output HEADLESS-1 mode 1024x768\n' > "$work/sway.conf"
  chmod 644 "$work/sway.conf"
  "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway --config "$work/sway.conf" > "$work/sway.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    socket=$(cd "$runtime" && ls wayland-? 2> /dev/null | head -n 1) || true
    [ -n "$socket" ] && return 0
    sleep 0.1
  done
  echo "sway did not start:" >&2
  cat "$work/sway.log" >&2
  exit 1
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
start_xvfb
measure x11 small DISPLAY=":$number"
measure x11 large DISPLAY=":$number"
stop "$server"
server=
if command -v sway > /dev/null; then
  start_sway
  measure wayland small WAYLAND_DISPLAY="$socket"
  measure wayland large WAYLAND_DISPLAY="$socket"
else
  echo "no sway (scripts/install-deps.sh installs it): the saver on Wayland is not measured"
fi
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
