#!/usr/bin/env bash
# Makes the pictures of the README (docs/*.png) on the headless host: the saver running on
# the bundled sample image, the configuration dialog, and its open-file dialog. Each run has
# a Windows directory and a picture folder of its own under a temporary directory, so the
# pictures show the same paths wherever the repository lies.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target quarle > /dev/null
quarle="$repo/build/app/quarle"

work="${TMPDIR:-/tmp}/quarle-readme"
rm -rf "$work"
mkdir -p "$work/windows" "$work/Bilder/Urlaub" docs
cp samples/beachball.bmp "$work/Bilder/"
cp samples/beachball.bmp "$work/Bilder/Sonne.bmp"
: > "$work/Bilder/Notizen.txt"
printf '[ScreenSaver.Quarle]\nFileName=%s\n' "$work/Bilder/beachball.bmp" > "$work/windows/control.ini"

run() {  # run NAME TAIL SCRIPT MS: the screen at MS into docs/NAME.png
  printf '%s\n' "$3" > "$work/$1.script"
  local status=0
  "$quarle" --headless --screen 640x480 --windir "$work/windows" --script "$work/$1.script" \
    --snapshot "$4:$repo/docs/$1.png" --until 3000 "$2" || status=$?
  if [ "$status" -ne 1 ] && [ "$status" -ne 124 ]; then
    echo "make-readme-pictures: $1 ended with status $status" >&2
    exit 1
  fi
}

cd "$work"
run saver /s "" 2600
run configuration /c "2900 key Escape" 1500
run open-file /c "$(printf '300 key alt+I\n2900 key Escape\n2950 key Escape')" 1500
ls -l "$repo"/docs/*.png
