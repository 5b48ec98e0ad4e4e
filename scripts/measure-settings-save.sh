#!/usr/bin/env bash
# Measures what saving the configuration dialog's settings costs with a large control.ini:
# quarle /c on the headless host, OK pressed at once, on a file of MEGABYTES (default 100)
# of other sections. Prints the wall time and peak memory (from /usr/bin/time -v) of the
# whole run beside its physical limit in the same run: reading the file once (cat) and
# writing it once (cp), which one save must do at least.
#   scripts/measure-settings-save.sh [BUILD_DIR] [MEGABYTES]   # defaults: build, 100
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
megabytes=${2:-100}
quarle=$build/app/quarle
[ -x "$quarle" ] || { echo "no $quarle: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian's time package)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/windows"
python3 - "$work/windows/control.ini" "$megabytes" <<'PY'
import sys
path, megabytes = sys.argv[1], int(sys.argv[2])
with open(path, 'w') as out:
    written, section = 0, 0
    while written < megabytes << 20:
        lines = '[Other.Program%d]\n' % section + ''.join('Key%d=value %d of section %d\n' % (k, k, section)
                                                         for k in range(20))
        out.write(lines)
        written += len(lines)
        section += 1
    out.write('[ScreenSaver.Quarle]\nGravity=4\n')
PY
echo "200 key Return" > "$work/ok.script"

measure() {  # label, command...: seconds and peak KiB of the command
  local label=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2> "$work/err" || true
  read -r seconds kib < <(tail -n 1 "$work/time")  # after "Command exited with ..." where it failed
  printf '%-28s %8.2f s %10d KiB\n' "$label" "$seconds" "$kib"
}

size=$(stat -c %s "$work/windows/control.ini")
echo "control.ini: $size bytes"
sync
measure "limit: read it once (cat)" cat "$work/windows/control.ini"
measure "limit: write it once (cp)" cp "$work/windows/control.ini" "$work/copy.ini"
rm -f "$work/copy.ini"
measure "quarle /c, OK" "$quarle" --headless --windir "$work/windows" --script "$work/ok.script" /c
grep -q '^Speed=50$' "$work/windows/control.ini" || { echo "the settings were not stored:" >&2; cat "$work/err" >&2; exit 1; }
