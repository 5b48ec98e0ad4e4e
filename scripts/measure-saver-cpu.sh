#!/usr/bin/env bash
# What the standalone saver costs while it runs: its share of one core, the display server's
# share and the saver's memory, on an X server (Xvfb, 1920 x 1080 at 24 bits) and on a
# Wayland compositor (a headless sway of 1024 x 768 with software rendering), for a small
# image (the bundled sample stretched to 120 x 90) and a large one (640 x 480, 24 bits),
# both made by dibtool. The saver runs full-screen at its default step of 50 ms, without
# sound; the shares come from the processes' user and system time over the wall time
# (/proc/PID/stat), the memory at the end: resident (VmRSS), proportional (Pss, pages
# shared with other processes counted in part), the peak (VmHWM) and the mappings that hold
# the most of it (/proc/PID/smaps). Beside the saver on each server, its floor: a bare
# full-screen SDL window that shows nothing (bench/bare_sdl_window, built with
# -DQUARLE_BENCH=ON; left out, saying so, without it). Compositors refuse root, so as root
# sway and the programs on it run as nobody.
#
#   scripts/measure-saver-cpu.sh [-r README] [BUILD_DIR] [SECONDS]     # defaults: build, 20
#
# With -r the table of the run replaces what stands between the marker lines of README.
# SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION pass through, to measure another path.
# Without sway the Wayland lines are left out, saying so.
set -euo pipefail
TABLE_BEGIN="<!-- saver cost table: written by scripts/measure-saver-cpu.sh, do not edit -->"
TABLE_END="<!-- end of the saver cost table -->"
readme=
while getopts r: option; do
  case $option in
    r) readme=$(realpath "$OPTARG") ;;
    *) echo "usage: $0 [-r README] [BUILD_DIR] [SECONDS]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-20}
quarle="$build/app/quarle"
dibtool="$build/tools/dibtool/dibtool"
floor_program="$build/bench/bare_sdl_window"
for program in "$quarle" "$dibtool"; do
  [ -x "$program" ] || { echo "no $program: build first (cmake --build $build)" >&2; exit 1; }
done
if [ -n "$readme" ]; then
  grep -qxF "$TABLE_BEGIN" "$readme" && grep -qxF "$TABLE_END" "$readme" ||
    { echo "$readme has no marker lines ($TABLE_BEGIN)" >&2; exit 2; }
fi
[ -x "$floor_program" ] || echo "no $floor_program (configure with -DQUARLE_BENCH=ON): the floor is left out"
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
if [ -x "$floor_program" ]; then
  cp "$floor_program" "$work/bare_sdl_window"
  chmod 755 "$work/bare_sdl_window"
fi
"$dibtool" render samples/beachball.bmp "$work/small.bmp" --stretch 120x90 > /dev/null
"$dibtool" render samples/beachball.bmp "$work/large.bmp" --stretch 640x480 > /dev/null
chmod 644 "$work"/*.bmp

ticks_per_second=$(getconf CLK_TCK)
# User plus system time of a process, in clock ticks (the fields after the command's name).
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
# A field of /proc/PID/status (VmRSS, VmHWM) or of /proc/PID/smaps_rollup (Pss), in MB.
status_mb() { awk -v field="$2:" '$1 == field { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
pss_mb() { awk '$1 == "Pss:" { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
# The mappings that hold the most resident memory, by the file's name (anonymous memory as
# one), largest first: "name MB, name MB, ...".
largest_mappings() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {
         name = (NF >= 6 ? $6 : "anonymous")
         sub(/.*\//, "", name)
         if (name ~ /^SYSV/) name = "SysV shared memory"
       }
       $1 == "Rss:" { rss[name] += $2 }
       END { for (name in rss) printf "%d %s\n", rss[name], name }' "/proc/$1/smaps" |
    sort -rn | head -n "$2" | awk '{ kb = $1; sub(/^[0-9]+ /, ""); printf "%s%s %.1f MB", (NR > 1 ? ", " : ""), $0, kb / 1024 }'
}
now_ns() { date +%s%N; }

# The table's rows, one a line: server, image, saver's share, server's share, resident, Pss,
# largest mapping.
rows="$work/rows"
: > "$rows"

# Starts PROGRAM... as the unprivileged user (when root) on the running server, with the
# ENVIRONMENT... before it, its output in LOG; its process in $saver.
start_program() {
  local log=$1
  shift
  local environment=()
  while [ $# -gt 0 ] && [[ $1 == *=* ]]; do
    environment+=("$1")
    shift
  done
  "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY "${environment[@]}" XDG_RUNTIME_DIR="$runtime" \
    SDL_AUDIODRIVER=dummy "$@" > "$log" 2>&1 &
  saver=$!
  sleep 2  # past the start-up and the first full picture
  kill -0 "$saver" 2> /dev/null || { echo "$1 ended early:" >&2; cat "$log" >&2; exit 1; }
}

# The memory of a running process, read once: resident, Pss, peak, the largest mappings, and
# a line of output that tells them.
read_memory() {
  resident=$(status_mb "$1" VmRSS)
  pss=$(pss_mb "$1")
  largest=$(largest_mappings "$1" 4)
  memory=$(printf 'resident %6.1f MB  pss %6.1f MB  peak %6.1f MB' "$resident" "$pss" "$(status_mb "$1" VmHWM)")
}

# measure DISPLAY_NAME SERVER_LABEL IMAGE_NAME ENVIRONMENT...: the saver on the running server.
measure() {
  local display=$1 label=$2 name=$3 windir="$work/$1-$3"
  shift 3
  mkdir -p "$windir"
  printf '[ScreenSaver.Quarle]\r\nFileName=%s\r\n' "$work/$name.bmp" > "$windir/control.ini"
  [ ${#as_user[@]} -gt 0 ] && chown -R nobody:nogroup "$windir"
  start_program "$windir/saver.log" "$@" "$work/quarle" --windir "$windir" --no-sound /s
  local saver_start server_start start saver_end server_end end memory largest resident pss
  saver_start=$(cpu_ticks "$saver")
  server_start=$(cpu_ticks "$server")
  start=$(now_ns)
  sleep "$seconds"
  saver_end=$(cpu_ticks "$saver")
  server_end=$(cpu_ticks "$server")
  end=$(now_ns)
  read_memory "$saver"
  stop "$saver"
  saver=
  awk -v display="$display" -v name="$name" -v s=$((saver_end - saver_start)) -v x=$((server_end - server_start)) \
    -v hz="$ticks_per_second" -v ns=$((end - start)) -v memory="$memory" -v largest="$largest" \
    -v label="$label" -v rss="$resident" -v pss="$pss" -v rows="$rows" 'BEGIN {
      wall = ns / 1e9
      printf "%-8s %-6s saver %5.2f %%  server %5.2f %%  %s  (%.1f s)\n", display, name,
        100 * s / hz / wall, 100 * x / hz / wall, memory, wall
      printf "         largest: %s\n", largest
      split(largest, parts, ", ")
      printf "| %s | %s | %.2f %% | %.2f %% | %s MB | %s MB | %s |\n", label, (name == "small" ? "120 x 90" : "640 x 480"),
        100 * s / hz / wall, 100 * x / hz / wall, rss, pss, parts[1] >> rows
    }'
}

# floor DISPLAY_NAME SERVER_LABEL ENVIRONMENT...: the bare SDL window on the running server.
floor() {
  [ -x "$work/bare_sdl_window" ] || return 0
  local display=$1 label=$2
  shift 2
  start_program "$work/$display-floor.log" "$@" "$work/bare_sdl_window"
  local memory resident pss largest
  read_memory "$saver"
  stop "$saver"
  saver=
  printf '%-8s %-6s %s\n         largest: %s\n' "$display" floor "$memory" "$largest"
  printf '| %s | bare SDL window | | | %s MB | %s MB | %s |\n' "$label" "$resident" "$pss" "${largest%%, *}" >> "$rows"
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

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "load average before: $load_before"
start_xvfb
x11="X11 (Xvfb 1920 x 1080)"
floor x11 "$x11" DISPLAY=":$number"
measure x11 "$x11" small DISPLAY=":$number"
measure x11 "$x11" large DISPLAY=":$number"
stop "$server"
server=
if command -v sway > /dev/null; then
  start_sway
  wayland="Wayland (sway 1024 x 768)"
  floor wayland "$wayland" WAYLAND_DISPLAY="$socket"
  measure wayland "$wayland" small WAYLAND_DISPLAY="$socket"
  measure wayland "$wayland" large WAYLAND_DISPLAY="$socket"
else
  echo "no sway (scripts/install-deps.sh installs it): the saver on Wayland is not measured"
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
echo "load average after:  $load_after"

[ -n "$readme" ] || exit 0
machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, Linux $(uname -r)"
{
  echo "$TABLE_BEGIN"
  echo "Measured on $(date -u +%Y-%m-%d) on $machine; one run of $seconds s each, load average $load_before"
  echo "before and $load_after after. The largest mapping is the one that holds the most of the"
  echo "resident memory. Pss counts a page that other processes map too in part, so it falls"
  echo "while other programs on the machine map the same libraries."
  echo
  echo "| server | image | saver | server | saver resident | saver Pss | largest mapping |"
  echo "|---|---|---|---|---|---|---|"
  cat "$rows"
  echo "$TABLE_END"
} > "$work/table"
awk -v begin="$TABLE_BEGIN" -v end="$TABLE_END" -v table="$work/table" '
  $0 == begin { while ((getline line < table) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0; next }
  !skipping' "$readme" > "$work/readme"
cat "$work/readme" > "$readme"
echo "wrote the table into $readme"
