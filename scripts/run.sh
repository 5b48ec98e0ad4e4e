#!/usr/bin/env bash
# Builds the saver alone (in build-run/, without the tests) and starts it ("/s") on the
# bundled sample image. The saver runs in a Windows directory of its own under build-run/,
# so a demo never touches your own settings.
# With a display it runs full-screen (a key, a mouse button or a move of the mouse ends it);
# without one it runs on the headless host for ten seconds of virtual time and leaves
# pictures of the screen behind.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --saver
build=build-run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARLE_TESTS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target quarle

# The demo's Windows directory holds its control.ini and a copy of the sample, which the
# saver finds by a name relative to the directory it runs in.
quarle="$PWD/$build/app/quarle"
windir=$build/demo-windows
mkdir -p "$windir"
cp samples/beachball.bmp "$windir/"
cd "$windir"
umask 077
printf '[ScreenSaver.Quarle]\r\nFileName=beachball.bmp\r\n' > control.ini

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the saver full-screen: a key, a mouse button or a move of the mouse ends it."
  exec "$quarle" --windir "$PWD" /s
fi

echo "No display (neither \$DISPLAY nor \$WAYLAND_DISPLAY is set): running the saver on the"
echo "headless host for 10 seconds of virtual time instead."
status=0
"$quarle" --headless --windir "$PWD" --trace trace.jsonl --until 10000 \
  --snapshot 1000:saver-1s.png --snapshot 5000:saver-5s.png /s || status=$?
if [ "$status" -ne 124 ]; then
  echo "The saver ended with status $status before the 10 seconds were over." >&2
  exit "$status"
fi
echo "Pictures of the screen: $windir/saver-1s.png and $windir/saver-5s.png; events: $windir/trace.jsonl"
